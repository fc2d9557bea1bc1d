#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

// One playing instance of a sprite-sheet effect: a single picture object (the canvas) that shows
// frame after frame of a list cut once per effect and shared by every instance. It steps on the
// display frames; a frame shows for `period` display frames. Takes no input.
class Blitting : public rt::Sprite {
public:
    using Frames = std::shared_ptr<std::vector<rt::BitmapDataPtr>>;
    // Six numbers per frame (x, y, width, height, frameX, frameY), then the effect's width and height.
    using Description = std::shared_ptr<const std::vector<double>>;

    // Shows frame 0 at once.
    Blitting(Frames frames, Description description, std::string type);
    ~Blitting() override;

    // Starts (or restarts) stepping from frame index 0. A restart keeps the frame shown and the
    // tick counter, so its first step shows frame 1.
    void play(bool loop = false, bool removeAtEnd = false, std::function<void()> callback = {}, int period = 3);
    // Stops stepping, clears the loop and remove flags and runs the end callback once.
    void stop();

    bool playing() const { return m_playing; }
    int currentFrame() const { return m_index; }
    int frameCount() const { return m_count; }
    // Released: the instance left the stage and dropped its canvas and frames.
    bool released() const { return m_released; }

    std::shared_ptr<rt::Bitmap> canvas;
    std::string type;
    double W = 0;
    double H = 0;

private:
    void step();
    void showFrame(int i);
    void release();

    Frames m_frames;
    Description m_description;
    int m_count = 0;
    int m_index = 0;
    int m_tick = 0;
    int m_period = 3;
    bool m_loop = false;
    bool m_removeAtEnd = false;
    bool m_playing = false;
    bool m_released = false;
    std::function<void()> m_callback;
    rt::ListenerId m_frameId = 0;
};

}  // namespace velmora
