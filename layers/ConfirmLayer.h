#pragma once
// The yes/no dialog (the story asks it before skipping). It is a plain node over its caller's screen:
// the answer goes to a member function of the caller, once, and then the dialog removes itself.

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

class ConfirmLayer : public eng::Node {
public:
    static constexpr const char* kLayout = "ui_tiaoguo.json";
    // Button tags.
    enum ButtonTag { kYes = 0, kNo = 1 };

    // Null, with an assertion report, when the layout or one of its buttons is missing.
    template <class T>
    static eng::Ptr<ConfirmLayer> createLayer(T* target, void (T::*answer)(bool), int kind) {
        eng::Ptr<ConfirmLayer> layer(new ConfirmLayer);
        layer->m_target = target;
        layer->m_answer = [answer](void* t, bool yes) { (static_cast<T*>(t)->*answer)(yes); };
        layer->m_kind = kind;
        return layer->init() ? layer : nullptr;
    }

    void ClickButtonCallBack(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    // The press look every dialog button shares: 1.05 while held, 1.0 otherwise. True when the press
    // ended on the button, the moment it acts.
    static bool followPress(eng::ui::Widget* sender, eng::ui::TouchEventType type);

    int getKind() const { return m_kind; }
    std::string describe() const override { return "ConfirmLayer"; }

private:
    ConfirmLayer() = default;
    bool init();

    void* m_target = nullptr;
    std::function<void(void* target, bool yes)> m_answer;
    int m_kind = -1;
};
