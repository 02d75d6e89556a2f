#pragma once
// The talent records the battle reads: a talent counts as on only when the table has its record.

#include "TolvaData/CTalentTreeInfo.h"
#include "TolvaTools/CSingleton.h"

inline const _TalentTreeInfo* battleTalent(_TalentID id) {
    return CSingleton<CTalentTreeInfo>::getInstance()->getTalentTreeInfoById(id);
}

inline bool battleTalentOn(_TalentID id) {
    return CSingleton<CTalentTreeInfo>::getInstance()->getTalentOn(id) && battleTalent(id);
}
