/*
 * Builds sound paths from the music table and plays them subject to two saved switches. playMusic
 * remembers the path in m_currentMusic, which setMusicOnOrOff uses to start the track again and
 * stopBackGroundMusic clears. playEngine collects effect numbers so that stopAllEngine can stop
 * them. The table rows must be in before a path is asked for, and loadType must run before the
 * first sound for the player's saved switches to count.
 */
#include "TolvaData/CMusicInfo.h"

#include "TolvaData/CGameData.h"
#include "TolvaData/RecordList.h"
#include "TolvaData/SavedValue.h"
#include "TolvaData/SettingsKeys.h"
#include "TolvaTools/CGameTools.h"
#include "engine/audio/AudioEngine.h"

namespace {
// More than the mixer can play at once, so every effect still sounding is remembered.
constexpr size_t kEffectsKept = 32;
// The number of the combo sound stops growing after combo 7.
constexpr int kLongestCombo = 7;
// Combo 3 gives number 20 and combo 7 gives 24; from combo 8 on the number stays 24.
constexpr int kComboSoundOffset = 17;
constexpr int kLongComboSound = 24;
} // namespace

// Static, so the switches are shared by all instances; both are on until loadType reads the saved
// ones.
bool CMusicInfo::m_soundOn = true;
bool CMusicInfo::m_musicOn = true;

void CMusicInfo::addMusicInfo(std::unique_ptr<_MusicInfo> music) {
    if (music)
        m_music.push_back(std::move(music));
}

std::vector<_MusicInfo*> CMusicInfo::getMusicInfo() const {
    return recordPointers(m_music);
}

_MusicInfo* CMusicInfo::getInfoById(int row) const {
    return recordAt(m_music, row, "music");
}

int CMusicInfo::drawBattleVariant() const {
    return 1 + CGameTools::getInstance()->getMyRandem(0, 3, {}, kRandemPlain);
}

std::string CMusicInfo::getRealUrlWithId(MusicId id, int variant) const {
    const _MusicInfo* music = getInfoById(id);
    if (music == nullptr)
        return {};
    std::string path = "Sound/" + music->file;
    // The variant counts for battle music and combos alone, and -1 draws one for battle music;
    // other ids ignore it.
    if (id == kMusicBattle)
        path += std::to_string(variant == -1 ? drawBattleVariant() : variant);
    else if (id == kSoundCombo)
        path += std::to_string(variant <= kLongestCombo ? variant + kComboSoundOffset : kLongComboSound);
    else if (id == kSoundGemsLand)
        path += std::to_string(static_cast<int>(kSoundGemsLand));
    return path + ".mp3";
}

void CMusicInfo::playMusic(MusicId id) {
    const std::string path = getRealUrlWithId(id, -1);
    if (path.empty())
        return;
    auto& audio = eng::AudioEngine::instance();
    // Remembered even with the music switched off, so that switching it on can start this track.
    m_currentMusic = path;
    audio.playBackgroundMusic(m_currentMusic, true);
    if (!m_musicOn)
        audio.pauseBackgroundMusic();
}

void CMusicInfo::playEngine(MusicId id, int variant) {
    if (!m_soundOn)
        return;
    const int effect = eng::AudioEngine::instance().playEffect(getRealUrlWithId(id, variant));
    // 0 means nothing was started, so there is no number to keep.
    if (effect == 0)
        return;
    // The oldest goes first: the 33rd effect pushes out the first, which stopAllEngine then no
    // longer reaches.
    if (m_effects.size() == kEffectsKept)
        m_effects.erase(m_effects.begin());
    m_effects.push_back(effect);
}

void CMusicInfo::stopBackGroundMusic() {
    if (m_currentMusic.empty())
        return;
    eng::AudioEngine::instance().stopBackgroundMusic();
    // Without this, switching the music on would start a track that was stopped.
    m_currentMusic.clear();
}

void CMusicInfo::resumeBackGroundMusic() {
    if (m_musicOn)
        eng::AudioEngine::instance().resumeBackgroundMusic();
}

void CMusicInfo::stopAllEngine() {
    auto& audio = eng::AudioEngine::instance();
    for (int effect : m_effects)
        audio.stopEffect(effect);
    m_effects.clear();
}

void CMusicInfo::setMusicOnOrOff() {
    m_musicOn = !m_musicOn;
    auto& audio = eng::AudioEngine::instance();
    if (!m_musicOn)
        audio.pauseBackgroundMusic();
    else if (!m_currentMusic.empty())
        audio.playBackgroundMusic(m_currentMusic, true);
    saveType();
}

void CMusicInfo::setSonudOnOrOff() {
    m_soundOn = !m_soundOn;
    saveType();
}

void CMusicInfo::loadType() {
    m_soundOn = SavedValue::readBool(SettingsKeys::kSoundOn, SettingsKeys::kSoundOnDefault);
    m_musicOn = SavedValue::readBool(SettingsKeys::kMusicOn, SettingsKeys::kMusicOnDefault);
}

void CMusicInfo::saveType() {
    CGameData* data = CGameData::getInstance();
    data->putData(SettingsKeys::kSoundOn, m_soundOn ? 1 : 0);
    data->putData(SettingsKeys::kMusicOn, m_musicOn ? 1 : 0);
    data->flushToUserDefault();
}

void CMusicInfo::load() {
    // The mixer keeps music and effects apart: only the menu music is music, the rest are effects.
    auto& audio = eng::AudioEngine::instance();
    // None of the ids here takes a variant, so -1 is just a filler.
    audio.preloadBackgroundMusic(getRealUrlWithId(kMusicMenu, -1));
    for (MusicId id : {kSoundStageWon, kSoundStageLost, kSoundGemsLand})
        audio.preloadEffect(getRealUrlWithId(id, -1));
}
