/*
 * Plays a timeline: moving to a frame puts the children scheduled for it on show, applies their
 * keyed properties, honours stop marks and then runs the frame's script. advanceAll steps the live
 * clips through advanceFrame, which shares enterFrame with the goto calls. enterFrame relies on
 * syncChildren to match the child list to m_timeline. Factories, event listeners and scripts can
 * run in the middle of this and change or destroy the clip, so the code looks entries up again by
 * index and checks an alive token before touching members.
 */
#include "rt/display/MovieClip.hpp"

#include <algorithm>
#include <exception>

#include "rt/base/Log.hpp"

namespace velmora::rt {
namespace {

// Holds plain pointers without ownership; the constructor adds a clip and the destructor takes it
// out.
std::vector<MovieClip*>& allClips() {
    static std::vector<MovieClip*> clips;
    return clips;
}

// Value of one keyed property at a frame: linear between the surrounding keys that set it, held
// before the first and after the last. Empty when no key sets it.
std::optional<double> keyed(const std::vector<FrameKey>& keys, int frame,
                            std::optional<double> FrameKey::*field) {
    // Keys need no particular order. With x = 0 at frame 1 and x = 100 at frame 5, frame 2 gives t
    // = 1/4 and x = 25. When a key sits on the frame itself, before and after have the same frame
    // and its value is used directly; of several such keys the last in the list wins.
    const FrameKey* before = nullptr;
    const FrameKey* after = nullptr;
    for (const auto& k : keys) {
        if (!(k.*field)) continue;
        if (k.frame <= frame && (!before || k.frame >= before->frame)) before = &k;
        if (k.frame >= frame && (!after || k.frame < after->frame)) after = &k;
    }
    if (before && after && after->frame != before->frame) {
        const double t = static_cast<double>(frame - before->frame) / (after->frame - before->frame);
        return *(before->*field) + (*(after->*field) - *(before->*field)) * t;
    }
    if (before) return *(before->*field);
    if (after) return *(after->*field);
    return std::nullopt;
}

}  // namespace

MovieClip::MovieClip() { allClips().push_back(this); }

MovieClip::~MovieClip() {
    auto& c = allClips();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void MovieClip::play() { m_playing = true; }

void MovieClip::stop() { m_playing = false; }

int MovieClip::clampFrame(int frame) const { return std::clamp(frame, 1, m_total); }

void MovieClip::gotoAndStop(int frame) {
    m_playing = false;
    const int f = clampFrame(frame);
    // Going to the frame already shown does not run its script or update children again.
    if (f != m_current) enterFrame(f);
}

void MovieClip::gotoAndPlay(int frame) {
    // Set before entering, so a stop mark or script on the target frame can still halt the clip.
    m_playing = true;
    const int f = clampFrame(frame);
    if (f != m_current) enterFrame(f);
}

bool MovieClip::gotoAndStop(std::string_view label) {
    auto f = frameOfLabel(label);
    if (!f) {
        logWarn("movieclip", "no label \"" + std::string(label) + "\" in clip \"" + name() + "\"");
        return false;
    }
    gotoAndStop(*f);
    return true;
}

bool MovieClip::gotoAndPlay(std::string_view label) {
    auto f = frameOfLabel(label);
    if (!f) {
        logWarn("movieclip", "no label \"" + std::string(label) + "\" in clip \"" + name() + "\"");
        return false;
    }
    gotoAndPlay(*f);
    return true;
}

std::string MovieClip::currentLabel() const {
    const FrameLabel* best = nullptr;
    for (const auto& l : m_labels)
        if (l.frame <= m_current) best = &l;  // labels are kept in frame order
    return best ? best->name : std::string();
}

std::string MovieClip::currentFrameLabel() const {
    for (const auto& l : m_labels)
        if (l.frame == m_current) return l.name;
    return {};
}

std::optional<int> MovieClip::frameOfLabel(std::string_view label) const {
    for (const auto& l : m_labels)
        if (l.name == label) return l.frame;
    return std::nullopt;
}

void MovieClip::advanceFrame() {
    if (!m_playing || m_total <= 1) return;
    int next = m_current + 1;
    if (next > m_total) {
        // A clip that does not loop stays on its last frame and stops there, without entering it
        // again.
        if (!m_loop) {
            m_playing = false;
            return;
        }
        next = 1;
    }
    enterFrame(next);
}

void MovieClip::setTotalFrames(int frames) {
    m_total = std::max(1, frames);
    // Shortening the timeline below the current frame enters the new last frame, script included.
    if (m_current > m_total) enterFrame(m_total);
}

void MovieClip::addLabel(std::string labelName, int frame) {
    frame = std::max(1, frame);
    // A name marks one frame at most, so adding it again drops its earlier place.
    std::erase_if(m_labels, [&](const FrameLabel& l) { return l.name == labelName; });
    // The first label on a frame stays. Together with the ordered insert below, this lets
    // currentLabel take the last match as the nearest one.
    for (const auto& l : m_labels)
        if (l.frame == frame) return;
    auto pos = std::find_if(m_labels.begin(), m_labels.end(), [&](const FrameLabel& l) { return l.frame > frame; });
    m_labels.insert(pos, FrameLabel{std::move(labelName), frame});
}

void MovieClip::addStopMark(int frame) {
    if (!hasStopMark(frame)) m_stops.push_back(frame);
    // Until the clip has entered a frame through enterFrame, a mark on the current frame has to
    // stop it here, because enterFrame, which otherwise checks marks, has not run for it.
    if (!m_moved && frame == m_current) m_playing = false;
}

bool MovieClip::hasStopMark(int frame) const {
    return std::find(m_stops.begin(), m_stops.end(), frame) != m_stops.end();
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    // One script per frame: a new one replaces the old, and an empty function just removes it.
    std::erase_if(m_scripts, [&](const auto& s) { return s.first == frame; });
    if (script) m_scripts.emplace_back(frame, std::move(script));
}

void MovieClip::addTimelineChild(DisplayObjectPtr child, int from, int to, std::vector<FrameKey> keys) {
    if (!child) return;
    TimelineChild tc;
    tc.instance = std::move(child);
    tc.from = std::max(1, from);
    tc.to = to;
    tc.keys = std::move(keys);
    m_timeline.push_back(std::move(tc));
    syncChildren();
}

void MovieClip::addTimelineChild(ChildFactory factory, int from, int to, std::vector<FrameKey> keys) {
    if (!factory) return;
    TimelineChild tc;
    tc.factory = std::move(factory);
    tc.from = std::max(1, from);
    tc.to = to;
    tc.keys = std::move(keys);
    m_timeline.push_back(std::move(tc));
    syncChildren();
}

bool MovieClip::inRange(const TimelineChild& tc, int frame) const {
    // An end of 0 or less means "to the last frame" and follows later changes of the total.
    const int last = tc.to <= 0 ? m_total : tc.to;
    return frame >= tc.from && frame <= last;
}

void MovieClip::applyKeys(TimelineChild& tc) {
    // Properties that no key sets are left alone, so values given by code survive.
    if (tc.keys.empty() || !tc.instance) return;
    DisplayObject& d = *tc.instance;
    if (auto v = keyed(tc.keys, m_current, &FrameKey::x)) d.setX(*v);
    if (auto v = keyed(tc.keys, m_current, &FrameKey::y)) d.setY(*v);
    if (auto v = keyed(tc.keys, m_current, &FrameKey::scaleX)) d.setScaleX(*v);
    if (auto v = keyed(tc.keys, m_current, &FrameKey::scaleY)) d.setScaleY(*v);
    if (auto v = keyed(tc.keys, m_current, &FrameKey::rotation)) d.setRotation(*v);
    if (auto v = keyed(tc.keys, m_current, &FrameKey::alpha)) d.setAlpha(*v);
}

void MovieClip::place(std::size_t index) {
    // Directly below the nearest later timeline child on show, else directly above the nearest
    // earlier one, else at the bottom (children added by code stay on top).
    int at = -1;
    // If timeline children A and C are on show and B between them enters, B takes C's index and
    // pushes C up. Entries moved to another parent are skipped, as their index here would mean
    // nothing.
    for (std::size_t j = index + 1; j < m_timeline.size() && at < 0; ++j) {
        const auto& o = m_timeline[j];
        if (o.present && o.instance && o.instance->parent() == this) at = getChildIndex(o.instance.get());
    }
    for (std::size_t j = index; j-- > 0 && at < 0;) {
        const auto& o = m_timeline[j];
        if (o.present && o.instance && o.instance->parent() == this) at = getChildIndex(o.instance.get()) + 1;
    }
    DisplayObjectPtr child = m_timeline[index].instance;
    addChildAt(child, std::max(at, 0));
}

void MovieClip::syncChildren() {
    std::weak_ptr<bool> alive = aliveToken();
    // Index loop: listeners of added/removed events may add timeline children meanwhile.
    for (std::size_t i = 0; i < m_timeline.size(); ++i) {
        const bool want = inRange(m_timeline[i], m_current);
        TimelineChild& tc = m_timeline[i];
        if (want && !tc.present) {
            if (tc.factory) {
                // Calls a copy of the factory, because timeline children added during the call can
                // reallocate m_timeline and destroy the stored one; tc may dangle afterwards for
                // the same reason.
                auto fresh = ChildFactory(tc.factory)();  // may add timeline children: re-index after
                m_timeline[i].instance = std::move(fresh);
            }
            TimelineChild& entered = m_timeline[i];
            if (!entered.instance) continue;
            // Set before place(), whose events can lead back into syncChildren; the nested run
            // then sees the child as present and does not add it twice.
            entered.present = true;
            // Keys come before placing, so listeners for "added" already see the child with its
            // values for this frame.
            applyKeys(entered);
            place(i);
        } else if (!want && tc.present) {
            tc.present = false;
            // Keeps the child alive through its removal once the entry lets go of it. A factory
            // child is built anew on each entry, while a fixed instance is kept and shown again.
            DisplayObjectPtr gone = tc.instance;
            if (tc.factory) tc.instance.reset();
            // A child that code has moved to another parent stays there.
            if (gone && gone->parent() == this) removeChild(gone.get());
        } else if (want && tc.present && tc.instance && tc.instance->parent() == this) {
            applyKeys(tc);
        }
        // A listener may have destroyed this clip; m_timeline must not be read again then.
        if (alive.expired()) return;
    }
}

void MovieClip::enterFrame(int frame) {
    std::weak_ptr<bool> alive = aliveToken();
    m_current = frame;
    m_moved = true;
    syncChildren();
    if (alive.expired()) return;
    // Checked before the script runs, so a script on the same frame can call play() and override
    // the mark.
    if (hasStopMark(frame)) m_playing = false;
    for (const auto& [f, script] : m_scripts) {
        if (f != frame) continue;
        std::function<void()> fn = script;  // the script may replace itself or end this clip
        try {
            fn();
        } catch (const std::exception& e) {
            logError("movieclip", std::string("frame script failed: ") + e.what());
        } catch (...) {
            logError("movieclip", "frame script failed");
        }
        // Leaves without touching the loop again, since the script may have altered m_scripts or
        // destroyed the clip.
        return;
    }
}

void MovieClip::advanceAll() {
    // Works on a snapshot because scripts can create or destroy clips during the pass: new ones
    // wait for the next pass, and those whose token has expired are skipped.
    std::vector<std::pair<MovieClip*, std::weak_ptr<bool>>> snapshot;
    snapshot.reserve(allClips().size());
    for (MovieClip* c : allClips()) snapshot.emplace_back(c, c->aliveToken());
    for (auto& [clip, alive] : snapshot)
        if (!alive.expired()) clip->advanceFrame();
}

std::size_t MovieClip::liveClipCount() { return allClips().size(); }

}  // namespace velmora::rt
