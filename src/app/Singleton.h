#pragma once

namespace zimo {

/// Base of a process-wide service: `class Wallet : public Singleton<Wallet>`.
/// The instance is made on first use and never destroyed, so a late callback always finds it.
template <class Service>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static Service* getInstance() {
        static auto* const instance = new Service();
        return instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
};

} // namespace zimo
