/*
 * Gives each save record type a plain read and write function that hands the record to the generic
 * ReadRecord or WriteRecord. Those walk the fields through the VisitFields overloads declared with
 * the types. The functions add no checks of their own, so any failure stays in the stream's state
 * for the caller to test.
 */
#include "game/PlayersRecord.h"

#include "game/DataStreams.h"

void ReadNamedValue(ZQ::CInputStream& in, CNamedValueRecord& record) {
    ReadRecord(in, record);
}

void WriteNamedValue(ZQ::COutputStream& out, const CNamedValueRecord& record) {
    WriteRecord(out, record);
}

void ReadDecorLayoutRecord(ZQ::CInputStream& in, CDecorLayoutRecord& record) {
    ReadRecord(in, record);
}

void WriteDecorLayoutRecord(ZQ::COutputStream& out, const CDecorLayoutRecord& record) {
    WriteRecord(out, record);
}

void ReadObjectStateRecord(ZQ::CInputStream& in, CObjectStateRecord& record) {
    ReadRecord(in, record);
}

void WriteObjectStateRecord(ZQ::COutputStream& out, const CObjectStateRecord& record) {
    WriteRecord(out, record);
}

void ReadLevelProgress(ZQ::CInputStream& in, CLevelProgressRecord& record) {
    ReadRecord(in, record);
}

void WriteLevelProgress(ZQ::COutputStream& out, const CLevelProgressRecord& record) {
    WriteRecord(out, record);
}

void ReadPlayerProfile(ZQ::CInputStream& in, CPlayerProfile& profile) {
    ReadRecord(in, profile);
}

void WritePlayerProfile(ZQ::COutputStream& out, const CPlayerProfile& profile) {
    WriteRecord(out, profile);
}

void ReadPlayersRecord(ZQ::CInputStream& in, CPlayersRecord& record) {
    ReadRecord(in, record);
}

void WritePlayersRecord(ZQ::COutputStream& out, const CPlayersRecord& record) {
    WriteRecord(out, record);
}
