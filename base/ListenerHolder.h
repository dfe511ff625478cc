#pragma once

#include <algorithm>
#include <vector>

// An ordered, non-owning list of observers. Adding does not check for duplicates:
// an observer added twice is called twice.
template <typename L>
class ListenerHolder
{
public:
    virtual ~ListenerHolder() = default;

    void addListener(L* listener) { listeners.push_back(listener); }

    void removeListener(L* listener)
    {
        auto it = std::find(listeners.begin(), listeners.end(), listener);
        if (it != listeners.end())
            listeners.erase(it);
    }

    const std::vector<L*>& getListeners() const noexcept { return listeners; }

protected:
    // Calls fn on every observer counted at the start, in registration order; stops early
    // if the list shrank meanwhile.
    template <typename Fn>
    void callListeners(Fn&& fn)
    {
        const size_t count = listeners.size();
        for (size_t i = 0; i < count && i < listeners.size(); ++i)
            fn(*listeners[i]);
    }

    std::vector<L*> listeners;
};
