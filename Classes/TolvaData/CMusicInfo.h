#pragma once
// Every sound of the game goes through here: the path from the music table, the player's music and
// sound switches, and the engine's audio player.

#include "TolvaData/MusicInfoRecord.h"

#include <memory>
#include <string>
#include <vector>

// A row of the music table; the number says where the sound is played.
enum MusicId : int {
    kMusicMenu = 0,
    // One of three variants at random.
    kMusicBattle = 1,
    kSoundStageWon = 4,
    kSoundStageLost = 5,
    kSoundButton = 6,
    kSoundPanel = 7,
    kSoundLevelUp = 8,
    kSoundSkillUpgrade = 9,
    kSoundItemUsed = 10,
    kSoundHealthRefill = 11,
    kSoundHeroSlash = 12,
    kSoundHeroHit = 13,
    kSoundMonsterHit = 14,
    kSoundSkillButton = 15,
    kSoundGemsLand = 16,
    // The variant is the combo number.
    kSoundCombo = 18,
    kSoundSkillClearBoard = 25,
    kSoundLineGemMade = 26,
    kSoundLineClear = 27,
    kSoundBombMade = 28,
    kSoundColourGemMade = 29,
    kSoundCrossMade = 30,
    kSoundBombClear = 31,
    kSoundColourClear = 32,
    kSoundBombLineClear = 33,
    kSoundSkillRecolour = 34,
    kSoundSwap = 35,
    kSoundRedeal = 36,
};

class CMusicInfo {
public:
    void addMusicInfo(std::unique_ptr<_MusicInfo> music);
    std::vector<_MusicInfo*> getMusicInfo() const;
    // Null, with a report, for a row the music table does not have.
    _MusicInfo* getInfoById(int row) const;

    // "Sound/<file>[number].mp3"; empty, with a report, for an id the table lacks.
    std::string getRealUrlWithId(MusicId id, int variant) const;

    // Music always runs; switched off it is paused at once.
    void playMusic(MusicId id);
    void playEngine(MusicId id, int variant);
    void stopBackGroundMusic();
    // Back from the background: the music is heard again only when it is switched on.
    void resumeBackGroundMusic();
    void stopAllEngine();

    bool getIsMusicOn() const { return m_musicOn; }
    bool getIsSoundOn() const { return m_soundOn; }
    // Switching the music on starts it again from the beginning.
    void setMusicOnOrOff();
    // Effects already playing go on.
    void setSonudOnOrOff();
    void loadType();
    void saveType();

    void load();

private:
    int drawBattleVariant() const;

    static bool m_soundOn;
    static bool m_musicOn;
    std::vector<std::unique_ptr<_MusicInfo>> m_music;
    // Path of the music started last, until it is stopped.
    std::string m_currentMusic;
    // Recent effects, enough to cover every mixer channel.
    std::vector<int> m_effects;
};
