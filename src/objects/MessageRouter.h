#pragma once
// The one message router of the game. Senders post world events without
// knowing who listens; once per simulation step Dispatch hands every queued
// message, oldest first, to every listener in registration order.

#include <cstddef>
#include <list>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "objects/Message.h"

namespace zubo {

class MessageRouter {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void Apply(const Message& message) = 0;
        // Who listens, for warnings: the listening class.
        virtual std::string Describe() const { return ClassName(typeid(*this)); }
    };

    // A listening object and the member function that takes the messages.
    template <class T>
    class ListenerApplier : public Listener {
    public:
        using Handler = void (T::*)(const Message&);

        ListenerApplier(T* target, Handler handler) : target_(target), handler_(handler) {}
        void Apply(const Message& message) override { (target_->*handler_)(message); }
        std::string Describe() const override { return ClassName(typeid(T)); }
        bool Is(Handler handler, const T* target) const {
            return target_ == target && handler_ == handler;
        }

    private:
        T* target_;
        Handler handler_;
    };

    MessageRouter() = default;
    MessageRouter(const MessageRouter&) = delete;
    MessageRouter& operator=(const MessageRouter&) = delete;
    // Pending messages are dropped undelivered.
    ~MessageRouter();

    // Takes the message and queues it at the tail; allowed at any time, also
    // from a handler while Dispatch runs. Returns false when nothing was queued.
    bool Post(std::unique_ptr<Message> message);
    // Queues a copy of the message; a message that cannot be allocated is not posted.
    template <class M, class = std::enable_if_t<std::is_base_of_v<Message, std::decay_t<M>>>>
    bool Post(M&& message) {
        return Post(std::unique_ptr<Message>(new (std::nothrow) std::decay_t<M>(std::forward<M>(message))));
    }

    // Delivers every queued message, including those posted meanwhile, then
    // returns with the queue empty. A nested call from a handler does nothing:
    // the running dispatch delivers what was posted. Each message leaves the
    // queue before it is delivered, so it is heard once at most; a listener
    // that throws is named in a warning and the next listener goes on.
    void Dispatch();

    // A listener added during Dispatch hears from the next message on; one
    // removed during Dispatch hears nothing more and is freed when it ends.
    template <class T>
    void AddListener(typename ListenerApplier<T>::Handler handler, T* target) {
        listeners_.push_back(std::make_unique<ListenerApplier<T>>(target, handler));
    }
    // Removes the first listener with this handler and target; none: nothing.
    template <class T>
    void RemoveListener(typename ListenerApplier<T>::Handler handler, T* target) {
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            auto* applier = dynamic_cast<ListenerApplier<T>*>(listeners_[i].get());
            if (applier && applier->Is(handler, target)) {
                RemoveListenerAt(i);
                return;
            }
        }
    }

    std::size_t PendingCount() const { return queue_.size(); }
    std::size_t ListenerCount() const;

    // The readable name of a class, for warnings.
    static std::string ClassName(const std::type_info& type);

private:
    void RemoveListenerAt(std::size_t index);
    void Deliver(std::size_t index, Listener& listener, const Message& message);
    void FinishDispatch();

    std::list<std::unique_ptr<Message>> queue_;
    // Removed slots stay null while a dispatch walks the array, so indices
    // stay valid; they are closed up when it ends.
    std::vector<std::unique_ptr<Listener>> listeners_;
    std::vector<std::unique_ptr<Listener>> retired_;
    bool dispatching_ = false;
};

// The router of the "Messaging System" row, or null outside its lifetime.
MessageRouter* GetMessageRouter();
void SetMessageRouter(MessageRouter* router);

}  // namespace zubo
