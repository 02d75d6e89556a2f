#pragma once
// Writes a replay of the run: every input the host delivers, stamped with the frame it came after, and
// after every frame the check of the board and the fight whenever it changed.

#include "harness/ReplayFile.h"

#include <fstream>
#include <string>

class ReplayRecorder {
public:
    // Creates the file and writes the header; false with the reason when it cannot be written.
    bool open(const std::string& path, const ReplayHeader& header, std::string& error);
    // From here on every input and frame is recorded. In a window the run ends when the scene is already
    // gone, so the dump of the end is taken after every frame (`dumpEachFrame`).
    void start(bool dumpEachFrame);
    // The app going to the background or coming back.
    void appEvent(ReplayInput::App what);
    // Writes the end: the last frame and the state dump; stops recording. False when the file could not
    // be written whole.
    bool finish();
    ~ReplayRecorder();

private:
    void frameEnded(unsigned long frame);
    void input(ReplayInput in);
    void stop();

    std::ofstream m_out;
    // Inputs since the last frame: written at the next frame, dropped when a window closes before it.
    std::string m_pending;
    std::string m_lastState;
    std::string m_dump;
    unsigned long m_frame = 0;
    bool m_dumpEachFrame = false;
    bool m_recording = false;
};
