#include "layers/RoleLayer.h"

eng::Ptr<RoleLayer> RoleLayer::create() { return eng::Ptr<RoleLayer>(new RoleLayer); }
nlohmann::json RoleLayer::reportState() const { return nlohmann::json::object(); }
void RoleLayer::showLayer(int) {}
void RoleLayer::_RemoveFromParent(float) {}
