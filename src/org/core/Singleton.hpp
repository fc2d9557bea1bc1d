#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace velmora {

// Registry of every live singleton so tests and the game teardown can drop them all.
class SingletonRegistry {
public:
    static void add(void* key, std::function<void()> destroyer);
    static void remove(void* key);
    // Drops every registered singleton, newest first.
    static void destroyAll();
};

// A lazily created singleton reached through instance(). The constructor of T takes a
// Singleton<T>::Token, which only this template can make, so nothing else creates one.
//   class PopUpManager : public Singleton<PopUpManager> {
//   public: explicit PopUpManager(Token) {}
//   };
template <class T>
class Singleton {
public:
    class Token {
        friend class Singleton<T>;
        Token() = default;
    };

    static T& instance() {
        if (!slot()) {
            slot() = std::make_unique<T>(Token{});
            SingletonRegistry::add(&slot(), [] { slot().reset(); });
        }
        return *slot();
    }
    static bool exists() { return slot() != nullptr; }
    static void destroy() {
        if (!slot()) return;
        SingletonRegistry::remove(&slot());
        auto old = std::move(slot());  // cleared before the destructor runs, so it may call exists()
        old.reset();
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> s;
        return s;
    }
};

}  // namespace velmora
