#pragma once
// The message box: a short text on a plate sized to it. Mode 0 pops in and closes after 1.7 s, mode 1
// slides in and closes after 2.0 s, any other mode stays until its screen goes. However the box goes
// away, the one-prompt guard opens again, once: a box whose screen was replaced before its close timer
// would otherwise lock every later guarded message out.

#include "TolvaScene/StateReporter.h"
#include "engine/scene/Layer.h"

#include <string>

class PromptBoxLayer : public eng::Layer, public StateReporter {
public:
    static constexpr const char* kLayout = "ui_tishi.json";
    static constexpr int kRootDepth = 2;
    static constexpr int kRootTag = 2;
    static constexpr int kBoxHeight = 50;

    static constexpr int kScreenDepth = 2000;

    static eng::Ptr<PromptBoxLayer> create();
    void showLayer(const std::string& text, int mode);
    // A box on `parent` under the one-prompt guard: false, and nothing shown, while another box is up.
    static bool showGuarded(eng::Node* parent, const std::string& text, int mode, int depth);
    // The close timer's end.
    void _RemoveFromParent(float dt);

    // The plate's width for a text: 10 points per byte of its UTF-8 form, plus 20.
    static int boxWidthFor(const std::string& text);

    std::string describe() const override { return "PromptBoxLayer"; }
    nlohmann::json reportState() const override;
    void cleanup() override;
    ~PromptBoxLayer() override;

private:
    PromptBoxLayer() = default;
    void reopenGuard();

    bool m_guardReopened = false;
};
