#pragma once
#include <memory>
#include <typeinfo>

#include "rt/base/WorldRegistry.hpp"

namespace velmora {

// A lazily created singleton reached through instance(). The constructor of T takes a
// Singleton<T>::Token, which only this template can make, so nothing else creates one.
//   class PopUpManager : public Singleton<PopUpManager> {
//   public: explicit PopUpManager(Token) {}
//   };
// The instance registers with the world registry when it is made, so a world reset (tests,
// the game's teardown) destroys it; the next instance() makes a fresh one.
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
            rt::WorldRegistry::add(&slot(), typeid(T).name(), rt::WorldRegistry::Kind::Drop, [] { destroy(); });
        }
        return *slot();
    }
    static bool exists() { return slot() != nullptr; }
    static void destroy() {
        if (!slot()) return;
        rt::WorldRegistry::remove(&slot());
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
