#pragma once
// The kinds of battle effect the factory builds; 10 and 11 have no effect.

enum EffectType : int {
    kEffectRemove = 0,
    kEffectBombLook = 1,
    kEffectBomb = 2,
    kEffectCrossLook = 3,
    kEffectTenClear = 4,
    kEffectClearFiveStatic = 5,
    kEffectClearFiveDynamic = 6,
    kEffectLineLook = 7,
    kEffectLineClear = 8,
    kEffectTouHuan = 9,
    kEffectClearTips = 12,
    kEffectEnergyCollect = 13,
};
