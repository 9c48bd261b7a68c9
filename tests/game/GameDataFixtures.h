#pragma once

#include <map>
#include <string>

#include "framework/streams/BlobSource.h"
#include "framework/streams/Stream.h"
#include "game/GameData.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"

// Records with every field set to something other than its default.
CExpressionData FilledExpression();
CFlowRuleData FilledFlowRule();
CShapeGroupData FilledShapeGroup();
CPointListData FilledPointList();
CLevelProgressRecord FilledLevelProgress();
CPlayerProfile FilledProfile(const std::wstring& name);
CPlayersRecord FilledPlayers();
CLevelObjectData FilledLevelObject();
CLevelData FilledLevel(const std::string& name);
CItemData FilledItem(const std::string& name);
CGameDataTables FilledGameData();
CLevelsDataTables FilledLevelsData();

template <class T, class TWrite>
std::string Serialize(const T& record, TWrite write) {
    ZQ::CMemoryOutputStream out;
    write(out, record);
    return out.Bytes();
}

std::string Bytes(std::initializer_list<int> values);

// Files that CreateBlobReader finds while the object lives, by their pack name ("Binary\x.bin").
class CTestPackFiles {
public:
    CTestPackFiles();
    ~CTestPackFiles();
    CTestPackFiles(const CTestPackFiles&) = delete;
    CTestPackFiles& operator=(const CTestPackFiles&) = delete;

    void Set(const std::string& name, const std::string& bytes) { Files()[name] = bytes; }
    static std::map<std::string, std::string>& Files();
};

// Empties every global table.
void ClearGlobalTables();
