#pragma once
// Every model and manager is reached through this: created on first use, kept for the whole run.

template <class T> class CSingleton {
public:
    static T* getInstance() {
        static T instance;
        return &instance;
    }

    CSingleton() = delete;
};
