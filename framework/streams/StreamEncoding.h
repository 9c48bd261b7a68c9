#pragma once

#include <cstdint>
#include <string>

#include "framework/streams/Stream.h"

namespace ZQ {

// The encoding of every data file and of the save data: int32 big-endian, floats as their four
// bytes in memory order (little-endian), bools as one byte, strings as a 7-bit-group length
// (low group first) followed by bytes, or by UTF-16 units high byte first.
//
// Readers never trust the data: a value cut off by the end, a length prefix longer than five
// bytes, or a length larger than the bytes left marks the stream failed and yields 0 / empty.

uint32_t ReadVarUInt(CInputStream& in);
void WriteVarUInt(uint32_t value, COutputStream& out);

void ReadString(std::string& out, CInputStream& in);
void ReadWideString(std::wstring& out, CInputStream& in);
void WriteString(const std::string& text, COutputStream& out);
// Code units above 0xFFFF are written as a surrogate pair.
void WriteWideString(const std::wstring& text, COutputStream& out);

int32_t ReadInt32(CInputStream& in);
void WriteBigEndianInt32(int32_t value, COutputStream& out);

float ReadFloat(CInputStream& in);
void WriteFloat(float value, COutputStream& out);

bool ReadBool(CInputStream& in);
void WriteBool(bool value, COutputStream& out);

// The int32 count before a list whose elements take at least minElementBytes each. A negative
// count, or one the remaining bytes cannot hold, marks the stream failed and gives 0.
int32_t ReadCount(CInputStream& in, int minElementBytes = 1);

}  // namespace ZQ
