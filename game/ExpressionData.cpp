/*
 * Reads and writes expression trees depth first: a node's child list comes before its own text,
 * kind, number, value type and key, and both directions keep this order.
 */
#include "game/ExpressionData.h"

#include "framework/streams/StreamEncoding.h"
#include "game/DataStreams.h"

void ReadExpression(ZQ::CInputStream& in, CExpressionData& node, int depth) {
    // Checked before any read: at depth 64 the stream is marked failed and the node stays as it
    // was.
    if (depth >= kMaxExpressionDepth) {
        in.SetFailed();
        return;
    }
    ReadList(in, node.children, kExpressionMinBytes,
             [depth](ZQ::CInputStream& s, CExpressionData& child) { ReadExpression(s, child, depth + 1); });
    ZQ::ReadString(node.text, in);
    node.kind = ZQ::ReadInt32(in);
    node.number = ZQ::ReadFloat(in);
    node.valueType = ZQ::ReadInt32(in);
    node.key = ZQ::ReadInt32(in);
}

void WriteExpression(ZQ::COutputStream& out, const CExpressionData& node) {
    WriteList(out, node.children, WriteExpression);
    ZQ::WriteString(node.text, out);
    ZQ::WriteBigEndianInt32(node.kind, out);
    ZQ::WriteFloat(node.number, out);
    ZQ::WriteBigEndianInt32(node.valueType, out);
    ZQ::WriteBigEndianInt32(node.key, out);
}
