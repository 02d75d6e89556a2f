#pragma once
// Flags through which the screens tell each other which dialogs are open.

#define TOLVA_FLAG(type, name, start)                                                                        \
public:                                                                                                      \
    void set##name(type v) {                                                                                 \
        m_##name = v;                                                                                        \
    }                                                                                                        \
    type get##name() const {                                                                                 \
        return m_##name;                                                                                     \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name = start;

class CLayerManager {
public:
    static CLayerManager* getInstance();

    TOLVA_FLAG(bool, RoleLayerOpen, false)
    TOLVA_FLAG(bool, SkillLayerOpen, false)
    TOLVA_FLAG(bool, TalentTreeLayerOpen, false)
    TOLVA_FLAG(bool, ReadyGameLayerOpen, false)
    TOLVA_FLAG(bool, ShopLayerOpen, false)
    TOLVA_FLAG(bool, MainSceneUpdate, false)
    TOLVA_FLAG(bool, PauseLayerOpen, false)
    TOLVA_FLAG(bool, AboutLayerOpen, false)
    TOLVA_FLAG(bool, HelpLayerOpen, false)
    // The revive chosen on the results screen; -1 is none.
    TOLVA_FLAG(int, FuHuoIndex, -1)
    // Result of the last share.
    TOLVA_FLAG(bool, WeiXinType, false)

public:
    // Every flag back to its start value (a new game in tests).
    void reset() { *this = CLayerManager(); }

private:
    CLayerManager() = default;
};

#undef TOLVA_FLAG
