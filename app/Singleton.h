#pragma once

// One application-wide instance per type, created on first use on the message thread.
// The destructor clears the instance pointer so that nothing reaches a deleted instance
// after the shutdown deletion; a later getInstance() would create a fresh one.
template <typename T>
class Singleton
{
public:
    virtual ~Singleton()
    {
        if (instance == static_cast<T*>(this))
            instance = nullptr;
    }

    static T* getInstance()
    {
        if (instance == nullptr)
            instance = new T();
        return instance;
    }

    // For code that must not create the instance as a side effect (shutdown paths, tests).
    static T* getInstanceWithoutCreating() noexcept { return instance; }

private:
    static inline T* instance = nullptr;
};
