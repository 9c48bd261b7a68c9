#pragma once

#include <concepts>
#include <type_traits>

// Each data record names its fields once, in file order, in a VisitFields(v, record) beside its
// struct; the stream reader and writer (game/DataStreams.h) and the data compiler's JSON reader
// (tools/gamedata) walk that one list, so the three cannot drift apart. A visitor answers:
//
//   v(key, field)                 a value: int32_t, float, bool, std::string, std::wstring, a list
//                                 of int32_t, std::string, bytes or points, a list of point lists,
//                                 or a nested record
//   v(key, list, minBytes)        a list of records, each at least minBytes in a file
//   v.Tag()                       the byte in front of a block of floats, which carries nothing
//   v.FloatBlocks(key, floats, n) a tag and the first n floats, then a tag and the rest
//   v.Cells(key, cells)           a list of int32_t grid cells
//   v.Keyed(key, map, minBytes)   a map whose keys are stored in front of their values
//   v.Table(key, map, minBytes)   records stored one after the other, kept under their own name
//
// The key is the field's name in the JSON sources.

// R is T or const T: one field list serves reading (into T) and writing (from const T).
template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;
