#include "layers/ShopLayer.h"

eng::Ptr<ShopLayer> ShopLayer::create() { return eng::Ptr<ShopLayer>(new ShopLayer); }
nlohmann::json ShopLayer::reportState() const { return nlohmann::json::object(); }
void ShopLayer::showLayer() {}
void ShopLayer::_RemoveFromParent(float) {}
