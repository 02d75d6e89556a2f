/*
 * Stages one integer or string under its key and later adds it to a commit batch as a single
 * write. The first setter call settles the type, and each setter first checks that the other type
 * was not chosen before.
 */
#include "TolvaData/UserDataValue.h"

#include "engine/base/Log.h"

void UserDataValue::ensureInt() {
    ENG_ASSERT(!m_isStr, "到底想存什么类型 存妈蛋");
    m_isStr = false;
}

void UserDataValue::ensureStr() {
    ENG_ASSERT(!m_isInt, "到底想存什么类型 存妈蛋");
    m_isInt = false;
}

void UserDataValue::setInt(const std::string& key, int value) {
    ensureInt();
    m_intValue = value;
    m_isInt = true;
    m_key = key;
}

void UserDataValue::setString(const std::string& key, const std::string& value) {
    ensureStr();
    m_strValue = value;
    m_isStr = true;
    m_key = key;
}

void UserDataValue::write(std::vector<eng::SettingsWrite>& batch) const {
    ENG_ASSERT(!m_key.empty(), "没初始化就存 存尼玛");
    if (m_isInt)
        batch.push_back(eng::SettingsWrite::ofInteger(m_key, m_intValue));
    else if (m_isStr)
        batch.push_back(eng::SettingsWrite::ofString(m_key, m_strValue));
}
