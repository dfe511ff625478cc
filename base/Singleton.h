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
        // Compared through the base pointer kept at creation: the derived part is already gone
        // here, so casting this to T* would be undefined.
        if (instanceBase == this)
        {
            instance = nullptr;
            instanceBase = nullptr;
        }
    }

    static T* getInstance()
    {
        if (instance == nullptr)
        {
            instance = new T();
            instanceBase = instance;
        }
        return instance;
    }

    // For code that must not create the instance as a side effect (shutdown paths, tests).
    static T* getInstanceWithoutCreating() noexcept { return instance; }

private:
    static inline T* instance = nullptr;
    static inline Singleton* instanceBase = nullptr;
};
