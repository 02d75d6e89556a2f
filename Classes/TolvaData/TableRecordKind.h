#pragma once
// The tag every table record carries in its `kind` field, one per table. The hero-level record keeps 0.

enum TableRecordKind {
    kRecordKindNone = 0,
    kRecordKindItem = 1,
    kRecordKindStage = 2,
    kRecordKindMusic = 3,
    kRecordKindSkill = 4,
    kRecordKindMonster = 5,
    kRecordKindTalent = 6,
    kRecordKindMonsterPath = 7,
    kRecordKindPlayerGuide = 9,
    kRecordKindReward = 10,
    kRecordKindShop = 11,
};
