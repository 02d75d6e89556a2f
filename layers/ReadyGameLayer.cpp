#include "layers/ReadyGameLayer.h"

eng::Ptr<ReadyGameLayer> ReadyGameLayer::create() {
    return eng::Ptr<ReadyGameLayer>(new ReadyGameLayer);
}
nlohmann::json ReadyGameLayer::reportState() const {
    return nlohmann::json::object();
}
void ReadyGameLayer::upDateUI() {}
void ReadyGameLayer::_RemoveFromParent(float) {}
