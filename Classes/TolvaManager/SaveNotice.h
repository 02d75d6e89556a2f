#pragma once
// The player is told once a run, in a message box, that progress is not being saved: a store that
// cannot be written must not look like a game that saves.

class SaveNotice {
public:
    static constexpr const char* kText = "存档无法写入，进度将不会保存";
    // What a closing app says when its last commit failed.
    static constexpr const char* kExitText = "游戏进度未能保存：";

    // After every commit point: a failed commit arms the notice.
    static void afterCommit(bool saved);
    // Shows an armed notice on the running scene, waiting while another message box is up.
    static void showPending();

private:
    struct State {
        bool armed = false;
        bool shown = false;
    };
    static State& state();
};
