/*
 * Keeps one process-wide list of hooks and walks it once per phase in each frame, so calls are
 * ordered first by phase and then by place in the list. Hooks may add, remove or reset from inside
 * a call, so while a frame runs the list only grows and unwanted entries are merely flagged;
 * runFrame() sweeps the flagged ones out at the end.
 */
#include "rt/base/FrameLoop.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"

namespace velmora::rt {

FrameLoop& FrameLoop::instance() {
    static FrameLoop f;
    return f;
}

FrameLoop::FrameLoop() {
    WorldRegistry::add(this, "frame loop", WorldRegistry::Kind::Keep, [this] { reset(); });
}

std::uint64_t FrameLoop::addHook(Phase phase, std::function<void()> fn) {
    // An empty function still uses up an id but stores nothing, so removing that id later finds no
    // match.
    const std::uint64_t id = m_nextId++;
    if (fn) m_hooks.push_back(Hook{id, phase, std::move(fn)});
    return id;
}

void FrameLoop::removeHook(std::uint64_t id) {
    for (auto it = m_hooks.begin(); it != m_hooks.end(); ++it) {
        if (it->id != id) continue;
        if (m_inFrame)
            it->removed = true;  // erased after the frame; indices stay valid meanwhile
        else
            m_hooks.erase(it);
        return;
    }
}

void FrameLoop::setFrameRate(int fps) { m_frameRate = std::clamp(fps, 1, 120); }

void FrameLoop::runFrame() {
    if (m_inFrame) return;
    m_inFrame = true;
    // With 3 hooks at the start, a fourth added by the first lies outside this count and waits for
    // the next frame.
    const std::size_t count = m_hooks.size();
    for (int p = 0; p < kPhaseCount; ++p) {
        const auto phase = static_cast<Phase>(p);
        for (std::size_t i = 0; i < count; ++i) {
            if (m_hooks[i].phase != phase || m_hooks[i].removed) continue;
            std::function<void()> fn = m_hooks[i].fn;  // the hook may add hooks (reallocation)
            try {
                fn();
            } catch (const std::exception& e) {
                logError("frame", std::string("frame hook failed: ") + e.what());
            } catch (...) {
                logError("frame", "frame hook failed");
            }
        }
    }
    std::erase_if(m_hooks, [](const Hook& h) { return h.removed; });
    ++m_frameCount;
    m_inFrame = false;
}

void FrameLoop::reset() {
    if (m_inFrame) {
        for (auto& h : m_hooks) h.removed = true;  // the running frame erases them when it ends
    } else {
        auto dropped = std::move(m_hooks);  // destroyed after the list is empty: they may remove hooks
        m_hooks.clear();
    }
    m_frameCount = 0;
    m_frameRate = kActiveFrameRate;
}

}  // namespace velmora::rt
