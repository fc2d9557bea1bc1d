#pragma once
#include <array>
#include <memory>
#include <string>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The connecting indicator on top of the top layer: a faint cover over the stage and the word
// "Connecting" (接続中 in Japanese) with one to seven dots that change on the animation's odd
// frames. Up or down, without counting: one hide closes it however many shows came before. It
// sets no back action.
class Connecting_CP : public PopUpBase {
    struct Key {};

public:
    explicit Connecting_CP(Key);
    static std::shared_ptr<Connecting_CP> make() { return std::make_shared<Connecting_CP>(Key{}); }

    static void showConnecting();
    static void hideConnecting();
    // True between showConnecting and hideConnecting.
    static bool isShown() { return DialogSlot<Connecting_CP>::made() && DialogSlot<Connecting_CP>::get().m_up; }
    static void destroy() { DialogSlot<Connecting_CP>::destroy(); }

    std::shared_ptr<rt::MovieClip> waiting_EB;
    std::shared_ptr<rt::TextField> Txt_static_EB;
    const ViewFieldTable& fieldTable() const override;

    const std::string& word() const { return m_word; }

private:
    void onFrame();

    std::string m_word;
    std::shared_ptr<rt::Sprite> m_cover;
    bool m_up = false;
    rt::ListenerId m_frameId = 0;
    static constexpr std::array<const char*, 7> kDots{".", "..", "...", "....", ".....", "......", "......."};
};

}  // namespace velmora
