/*
 * Boils the running screen down to one line of text by which two runs can be compared. Outside a
 * battle it is the layer's name alone; in one, the fight's numbers and the board follow. The
 * recorder and the player both build it here, so a change of its format makes the checks of
 * existing recordings fail.
 */
#include "harness/ReplayState.h"

#include "TolvaData/CMonsterInfo.h"
#include "TolvaData/CPlayerInfo.h"
#include "TolvaScene/BattleView.h"
#include "TolvaScene/board/DiamondNode.h"
#include "TolvaTools/CSingleton.h"
#include "harness/StateDump.h"

#include <cstdint>
#include <cstdio>

std::string replayState() {
    std::string state = runningLayerName();
    const MainClearScene* battle = runningBattle();
    if (!battle)
        return state;
    const BattleView view(battle);
    const CPlayerInfo* hero = CSingleton<CPlayerInfo>::getInstance();
    const CMonsterInfo* monsters = CSingleton<CMonsterInfo>::getInstance();
    char fight[96];
    std::snprintf(fight, sizeof fight, " hero %d/%d monster %d moves %d steps %d end %d%s ",
                  hero->getPlayerHP(), hero->getPlayerMP(),
                  monsters->getMonsterHP(monsters->getNowMonsterID()), view.getMovesLeft(),
                  view.getStepCount(), view.getEndReason(), view.getGameOver() ? " over" : "");
    state += fight;
    // Rows from the top, a cell as its kind (or '.' when empty) and its special as a letter ('-' for none).
    for (int y = MainClearScene::kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < MainClearScene::kWidth; ++x) {
            const DiamondNode* g = battle->gemAt(x, y);
            // Each cell takes two characters: type 3 without a special reads "3-", an empty cell
            // ".-".
            state += g ? static_cast<char>('0' + g->getType()) : '.';
            state += g && g->getDiamondSType() != kSpecialNone ? static_cast<char>('a' + g->getDiamondSType())
                                                               : '-';
        }
        if (y > 0)
            state += '/';
    }
    return state;
}

std::string replayChecksum(const std::string& state) {
    std::uint64_t h = 1469598103934665603ull;
    // Bytes are taken unsigned; a negative char would spread its sign over the upper bits of h.
    for (unsigned char c : state) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}
