// The stamina clock of the menu: what was earned while the menu was closed, the 0.1 s timer while it
// is open, and the saved clock.
#include "TolvaData/CGameData.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaData/SavedValue.h"
#include "TolvaData/SettingsKeys.h"
#include "TolvaManager/CLayerManager.h"
#include "TolvaScene/GameMenuScene.h"
#include "TolvaTools/CSingleton.h"
#include "engine/base/Clock.h"

#include <algorithm>

namespace {

constexpr int kTicksPerSecond = 10;
constexpr int kLastSecond = 59;
constexpr int kMinutesPerHour = 60;
constexpr int kHoursPerDay = 24;

enum class Away { Minutes, Full, Nothing };
struct AwayTime {
    Away kind;
    int minutes = 0;
};

// The saved clock holds no year, and a later day is always taken as the next one.
AwayTime awayTime(const _DATETILI& saved, const std::tm& now) {
    // Another month, later or (across a new year) earlier in number, is a long time away.
    if (now.tm_mon != saved.month)
        return {Away::Full};
    const int minutes = now.tm_min - saved.minute;
    if (now.tm_mday == saved.day) {
        if (now.tm_hour == saved.hour && minutes >= 0)
            return {Away::Minutes, minutes};
        if (now.tm_hour > saved.hour)
            return {Away::Minutes, kMinutesPerHour * (now.tm_hour - saved.hour) + minutes};
        return {Away::Nothing};
    }
    if (now.tm_mday > saved.day) {
        if (now.tm_hour > saved.hour)
            return {Away::Full};
        return {Away::Minutes, kMinutesPerHour * (kHoursPerDay - saved.hour + now.tm_hour) + minutes};
    }
    return {Away::Nothing}; // the clock was moved back
}

} // namespace

void GameMenuScene::grantOfflineTili(const _DATETILI& saved, const std::tm& now) {
    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    if (hero->getPlayerTili() >= kTiliCap)
        return;
    const int counted = std::max(0, saved.tiliNum);
    const AwayTime away = awayTime(saved, now);
    switch (away.kind) {
    case Away::Minutes:
        hero->addPlayerTili(away.minutes / kMinutesPerTili);
        m_tiliMinutes = away.minutes % kMinutesPerTili + counted;
        break;
    case Away::Full:
        hero->setPlayerTili(kTiliCap);
        break;
    case Away::Nothing:
        m_tiliMinutes = counted; // the minutes counted before the clock went back still count
        break;
    }
    if (hero->getPlayerTili() >= kTiliCap) {
        hero->setPlayerTili(kTiliCap);
        m_tiliMinutes = 0;
    }
}

void GameMenuScene::updateTiLiTime(float) {
    CLayerManager* layers = CLayerManager::getInstance();
    if (layers->getMainSceneUpdate()) {
        layers->setMainSceneUpdate(false);
        refreshCounters();
        setInfoShow(layers->getReadyGameLayerOpen());
    }
    const bool anyScreen = layers->getRoleLayerOpen() || layers->getSkillLayerOpen() ||
                           layers->getTalentTreeLayerOpen() || layers->getReadyGameLayerOpen() ||
                           layers->getPauseLayerOpen() || layers->getShopLayerOpen();
    if (!anyScreen || layers->getReadyGameLayerOpen()) {
        if (m_mallIcon)
            m_mallIcon->setVisible(!anyScreen);
        if (m_reward)
            m_reward->setVisible(false);
    }

    if (!m_firstTickDone) {
        m_firstTickDone = true;
        showFirstGuide();
    }

    CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    if (hero->getPlayerTili() >= kTiliCap)
        return;
    if (++m_tiliTicks % kTicksPerSecond != 0)
        return;
    if (m_tiliSeconds == 0) {
        m_tiliSeconds = kLastSecond;
        ++m_tiliMinutes;
    } else {
        --m_tiliSeconds;
    }
    if (m_tiliMinutes < kMinutesPerTili)
        return;
    m_tiliMinutes = 0;
    if (hero->getPlayerTili() >= kTiliCap)
        hero->setPlayerTili(kTiliCap);
    else
        hero->addPlayerTili(1);
    refreshCounters();
}

_DATETILI GameMenuScene::loadDateTili() const {
    const auto read = [](const char* key, int most) {
        return SavedValue::readInt(key, SettingsKeys::kTiLiClockDefault, 0, most);
    };
    // Day 0 is what a first start reads; the counted minutes never reach a whole point.
    return {read(SettingsKeys::kTiLiMinute, 59), read(SettingsKeys::kTiLiHour, 23),
            read(SettingsKeys::kTiLiDay, 31), read(SettingsKeys::kTiLiMonth, 11),
            read(SettingsKeys::kTiLiNum, kMinutesPerTili - 1)};
}

void GameMenuScene::saveDateTili(const _DATETILI& clock) {
    CGameData* data = CGameData::getInstance();
    data->putData(SettingsKeys::kTiLiMinute, clock.minute);
    data->putData(SettingsKeys::kTiLiHour, clock.hour);
    data->putData(SettingsKeys::kTiLiDay, clock.day);
    data->putData(SettingsKeys::kTiLiMonth, clock.month);
    data->putData(SettingsKeys::kTiLiNum, clock.tiliNum);
    data->flushToUserDefault();
}

void GameMenuScene::onExit() {
    const std::tm now = eng::Clock::instance().localTime();
    saveDateTili({now.tm_min, now.tm_hour, now.tm_mday, now.tm_mon, m_tiliMinutes});
    eng::Layer::onExit();
}
