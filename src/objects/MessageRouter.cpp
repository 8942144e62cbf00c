#include "objects/MessageRouter.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "diagnostics/Log.h"

namespace zubo {

MessageRouter::~MessageRouter() {
    queue_.clear();
    listeners_.clear();
    retired_.clear();
}

bool MessageRouter::Post(std::unique_ptr<Message> message) {
    if (!message) return false;
    queue_.push_back(std::move(message));
    return true;
}

void MessageRouter::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    // Leaves the router consistent even if a handler throws.
    struct Finish {
        MessageRouter* router;
        ~Finish() { router->FinishDispatch(); }
    } finish{this};

    while (!queue_.empty()) {
        // Off the queue first: whatever a listener does, the message is not
        // delivered again.
        const std::unique_ptr<Message> message = std::move(queue_.front());
        queue_.pop_front();
        // Listeners added while this message is delivered start with the next one.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Listener* listener = listeners_[i].get()) Deliver(i, *listener, *message);
        }
    }
}

void MessageRouter::Deliver(std::size_t index, Listener& listener, const Message& message) {
    const char* failure = nullptr;
    std::string reason;
    try {
        listener.Apply(message);
        return;
    } catch (const std::exception& e) {
        reason = e.what();
        failure = reason.c_str();
    } catch (...) {
        failure = "unknown error";
    }
    // A listener removed meanwhile is kept alive until the dispatch ends, and
    // naming it does not touch its target.
    Log::Warning("message listener %zu (%s) failed on message %d: %s", index + 1, listener.Describe().c_str(),
                 static_cast<int>(message.Type()), failure);
}

std::string MessageRouter::ClassName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

void MessageRouter::FinishDispatch() {
    dispatching_ = false;
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
    retired_.clear();
}

void MessageRouter::RemoveListenerAt(std::size_t index) {
    if (dispatching_) {
        // The listener may be the one running right now: keep it alive until
        // the dispatch ends, but never call it again.
        retired_.push_back(std::move(listeners_[index]));
    } else {
        listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

std::size_t MessageRouter::ListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l != nullptr; }));
}

namespace {
MessageRouter* g_messageRouter = nullptr;
}

MessageRouter* GetMessageRouter() { return g_messageRouter; }
void SetMessageRouter(MessageRouter* router) { g_messageRouter = router; }

}  // namespace zubo
