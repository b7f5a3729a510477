#pragma once

#include <functional>
#include <list>
#include <utility>

#include "engine/base/ref.hpp"

namespace headlong {

/// Announces something to its listeners, in the order in which they subscribed. It does not keep them
/// alive. They may unsubscribe while it fires; one that subscribes then is first called the next time.
template <class... Args>
class Event {
public:
    /// `handler` is a method of `listener`, or any function.
    template <class Listener, class Handler>
    void Subscribe(Listener* listener, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            subscriptions.push_back({UntypedRef(listener), std::bind_front(handler, listener)});
        } else {
            subscriptions.push_back({UntypedRef(listener), std::move(handler)});
        }
    }

    void Unsubscribe(const Referent* listener) {
        for (Subscription& subscription : subscriptions) {
            if (subscription.listener.Target() == listener) subscription.listener = {};
        }
        Prune();
    }

    void Clear() {
        for (Subscription& subscription : subscriptions) subscription.listener = {};
        Prune();
    }

    void Fire(Args... args) {
        const Firing guard(*this);
        auto subscription = subscriptions.begin();
        for (size_t left = subscriptions.size(); left > 0; --left, ++subscription) {
            if (subscription->listener.Target()) subscription->handler(args...);
        }
    }

private:
    struct Subscription {
        UntypedRef listener;
        std::function<void(Args...)> handler;
    };

    struct Firing {
        explicit Firing(Event& fired) : event(fired) { ++event.firingDepth; }
        ~Firing() {
            --event.firingDepth;
            event.Prune();
        }
        Event& event;
    };

    void Prune() {
        if (firingDepth > 0) return;
        subscriptions.remove_if(
            [](const Subscription& subscription) { return !subscription.listener.Target(); });
    }

    std::list<Subscription> subscriptions;
    int firingDepth = 0;
};

}  // namespace headlong
