/*
 * Walks a fixed table of layout files and the widgets each must hold, and turns the first fault
 * into a message that names the file's path.
 */
#include "TolvaManager/RequiredLayouts.h"

#include "TolvaScene/GameMenuScene.h"
#include "TolvaScene/GameStartScene.h"
#include "TolvaTools/CGameTools.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLookup.h"
#include "layers/ConfirmLayer.h"
#include "layers/GameOverLayer.h"
#include "layers/PauseLayer.h"
#include "layers/PromptBoxLayer.h"
#include "layers/ReadyGameLayer.h"
#include "layers/StageLayer.h"

#include <initializer_list>

namespace {

struct RequiredLayout {
    const char* file;
    std::initializer_list<const char*> widgets;
};

// An empty list asks only that the file loads. The widget lists view arrays that live as long as
// this table because the entries are plain aggregates; a constructor taking the list would leave
// them dangling.
const RequiredLayout kRequired[] = {
    {GameStartScene::kLayout, {"start_0", "start"}},
    {GameMenuScene::kLayout, {}},
    {StageLayer::kLayout, {}},
    {ReadyGameLayer::kLayout, {"go", "close"}},
    {"ui_fighting.json", {}},
    {PauseLayer::kLayout, {}},
    {GameOverLayer::kLayout, {"button_0", "button_1", "close"}},
    {PromptBoxLayer::kLayout, {"Button", "text"}},
    {ConfirmLayer::kLayout, {"yes", "no"}},
};

} // namespace

std::string checkRequiredLayouts() {
    for (const RequiredLayout& layout : kRequired) {
        const std::string path = CGameTools::getInstance()->getResRealUrl(kRealUrlUi, layout.file);
        eng::Ptr<eng::ui::Widget> root = eng::ui::LayoutReader::load(path);
        // A file that does not load is reported before widgets are sought under a null root.
        if (!root)
            return path + " is missing or cannot be read";
        for (const char* widget : layout.widgets)
            if (!eng::ui::seekWidgetByName(root.get(), widget))
                return path + " has no widget \"" + widget + "\"";
    }
    return {};
}
