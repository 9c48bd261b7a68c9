/*
 * Animation-record lookups: tracks are found by exact name in a linear search, and object records
 * by index, with a log line when the index is out of range. Text descriptions get their text from
 * the text table.
 */
#include "framework/model/AnimationData.h"

#include <cstring>

#include "framework/model/TextTable.h"
#include "platform/Log.h"

namespace ZQ {

namespace HGENS {

CAnimationData::~CAnimationData() = default;

THolder<INamedPart> CAnimationData::GetNamedPart(const char* name) {
    // The early return keeps a null name away from strcmp.
    if (!name) return {};
    for (const THolder<INamedPart>& part : m_namedParts) {
        if (std::strcmp(part->GetName(), name) == 0) return part;
    }
    return {};
}

THolder<IObjectData> CAnimationData::GetObjectData(unsigned index) {
    if (index >= m_objectData.size()) {
        Platform::Log("AnimationData \"%s\": no object record %u", m_name.c_str(), index);
        return {};
    }
    return m_objectData[index];
}

// Empty holders are not stored, so the lookups can dereference every entry.
void CAnimationData::AddNamedPart(THolder<INamedPart> part) {
    if (part) m_namedParts.push_back(std::move(part));
}

void CAnimationData::AddObjectData(THolder<IObjectData> record) {
    if (record) m_objectData.push_back(std::move(record));
}

const wchar_t* CTextDescription::GetText() {
    return GetTextTable().GetTextAt(m_text);
}

}  // namespace HGENS
}  // namespace ZQ
