#include "layers/StageLayer.h"

eng::Ptr<StageLayer> StageLayer::create() {
    return eng::Ptr<StageLayer>(new StageLayer);
}
nlohmann::json StageLayer::reportState() const {
    return nlohmann::json::object();
}
void StageLayer::ClickButtonBack(eng::ui::Widget*, eng::ui::TouchEventType) {}
void StageLayer::setBGPosition() {}
void StageLayer::gameOverUpdate(float) {}
