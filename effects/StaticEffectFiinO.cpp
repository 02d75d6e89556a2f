/*
 * Loops the cross gem's skeleton at 0.3 speed, so a 1-second animation takes about 3.3 seconds,
 * and tints it from a seven-entry table indexed by gem colour.
 */
#include "effects/StaticEffectFiinO.h"

#include "TolvaTools/CGameTools.h"

#include <array>

namespace {

// The light of each gem colour (ruby, amber, topaz, emerald, sapphire, amethyst, pearl).
constexpr std::array<eng::Color3B, 7> kGemTints{{{255, 96, 112},
                                                 {255, 170, 64},
                                                 {255, 232, 96},
                                                 {96, 255, 144},
                                                 {104, 176, 255},
                                                 {204, 128, 255},
                                                 {255, 214, 240}}};

} // namespace

eng::Ptr<StaticEffectFiinO> StaticEffectFiinO::createEffect(int color) {
    eng::Ptr<StaticEffectFiinO> effect(new StaticEffectFiinO);
    const CGameTools* tools = CGameTools::getInstance();
    SkeletonLook look{tools->getResRealUrl(kRealUrlSpine, "StarFinO/skeleton.json"),
                      tools->getResRealUrl(kRealUrlSpine, "StarFinO/shiziTX.atlas"), "action1"};
    look.timeScale = 0.3f;
    if (!effect->initWithLook(look))
        return nullptr;
    effect->m_color = color;
    // Guards the table index: 6 takes the last tint, while 7 or the factory's default -1 leaves
    // the skeleton untinted. This has to follow initWithLook, because getAnimation() is null until
    // the skeleton has loaded.
    if (color >= 0 && color < static_cast<int>(kGemTints.size()))
        effect->getAnimation()->setColor(kGemTints[color]);
    return effect;
}
