#include "objects/MessageRouter.h"

#include <algorithm>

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
        const Message& message = *queue_.front();
        // Listeners added while this message is delivered start with the next one.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Listener* listener = listeners_[i].get()) listener->Apply(message);
        }
        queue_.pop_front();
    }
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
