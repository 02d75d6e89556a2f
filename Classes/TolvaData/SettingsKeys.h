#pragma once
// Every key of the settings store, with its default where the default is fixed. Keys with a row
// number are formed from their "%d" pattern with the row in decimal; booleans are stored as 0 and 1.

#include <string>
#include <string_view>

namespace SettingsKeys {

namespace detail {
inline std::string withRow(std::string_view pattern, int row) {
    // Patterns hold one "%d"; the row goes in its place, whatever its length.
    const auto at = pattern.find("%d");
    std::string key(pattern.substr(0, at));
    if (at != std::string_view::npos)
        key.append(std::to_string(row)).append(pattern.substr(at + 2));
    return key;
}
} // namespace detail

// Inventory.
inline std::string itemCount(int row) {
    return detail::withRow("iCount%d", row);
}
constexpr int kItemCountDefault = 0;
inline constexpr const char* kUsedItem = "UsedItem";
inline constexpr const char* kUsedItemDefault = "-1";

// Hero. "PlayerHP" defaults to the first hero-level row's full health.
inline constexpr const char* kPlayerHP = "PlayerHP";
inline constexpr const char* kPlayerAllMP = "PlayerAllMP";
constexpr int kPlayerAllMPDefault = 100;
inline constexpr const char* kPlayerExp = "PlayerExp";
constexpr int kPlayerExpDefault = 0;
inline constexpr const char* kPlayerNowID = "playerNowID";
constexpr int kPlayerNowIDDefault = 0;
inline constexpr const char* kPlayerTiLi = "playerTiLi";
constexpr int kPlayerTiLiDefault = 10;
inline constexpr const char* kSkillId0 = "skill_id0";
constexpr int kSkillId0Default = 0;
inline constexpr const char* kSkillId1 = "skill_id1";
constexpr int kSkillId1Default = 10;
inline constexpr const char* kSkillId2 = "skill_id2";
constexpr int kSkillId2Default = 20;
inline constexpr const char* kWuJinOn = "wujinOn";
constexpr int kWuJinOnDefault = 0;

// Skills.
inline constexpr const char* kNowUseSkill = "NowUseSkill";
constexpr int kNowUseSkillDefault = 20;
inline constexpr const char* kNowUseSkillType = "NowUseSkillType";
constexpr int kNowUseSkillTypeDefault = 0;

// Stages, rewards, talents.
inline constexpr const char* kCurrentStage = "iCurrentStage";
constexpr int kCurrentStageDefault = 0;
inline std::string stageStar(int row) {
    return detail::withRow("StageStar%d", row);
}
constexpr int kStageStarDefault = -1;
inline std::string weiXinOn(int row) {
    return detail::withRow("WeiXinOn%d", row);
}
constexpr int kWeiXinOnDefault = 0;
inline std::string talentOn(int row) {
    return detail::withRow("TalentOn%d", row);
}
constexpr int kTalentOnDefault = 0;
// An item-gated talent whose items were taken: it is never charged again.
inline std::string talentPaid(int row) {
    return detail::withRow("TalentPaid%d", row);
}
constexpr int kTalentPaidDefault = 0;
inline std::string rewardOpenOn(int row) {
    return detail::withRow("rewardOpenOn%d", row);
}
constexpr int kRewardOpenOnDefault = 0;

// Sound switches; "sonudOn" is the saved spelling.
inline constexpr const char* kSoundOn = "sonudOn";
constexpr int kSoundOnDefault = 1;
inline constexpr const char* kMusicOn = "musicOn";
constexpr int kMusicOnDefault = 1;

// Story and tutorial.
inline constexpr const char* kIsHavePlot = "isHavePlot";
constexpr int kIsHavePlotDefault = 0;
inline constexpr const char* kPlayAnimation = "playAnimation";
constexpr int kPlayAnimationDefault = 0;
inline std::string playerGuideFinish(int row) {
    return detail::withRow("playerGuideFinish%d", row);
}
constexpr int kPlayerGuideFinishDefault = 0;
inline constexpr const char* kGuideIndex = "m_GuideIndex";
constexpr int kGuideIndexDefault = 0;
inline constexpr const char* kGuideOnType = "m_GuideOnType";
constexpr int kGuideOnTypeDefault = 0;

// The stamina clock: the moment it was saved (month 0 is January) and the minutes already counted.
inline constexpr const char* kTiLiMinute = "TiLiminute";
inline constexpr const char* kTiLiHour = "TiLihour";
inline constexpr const char* kTiLiDay = "TiLiday";
inline constexpr const char* kTiLiMonth = "TiLimonth";
inline constexpr const char* kTiLiNum = "TiLiNum";
constexpr int kTiLiClockDefault = 0;

} // namespace SettingsKeys
