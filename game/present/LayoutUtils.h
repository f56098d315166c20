#pragma once

namespace reef {
class Node;
}

// Places a node by its centre: on the screen's centre, on an edge or corner of a reference
// node, inside it against an edge, or outside it beyond an edge. The reference and the placed
// node must share one parent, since positions are read and written as they are. A gap is
// measured away from the named edge; "along" runs parallel to it; sizes are unscaled.
class LayoutUtils {
public:
    static void toCentre(reef::Node* node, int dx, int dy);

    static void onCentreTop(const reef::Node* ref, reef::Node* node, int dx, int dy);
    static void onCentreBottom(const reef::Node* ref, reef::Node* node, int dx, int dy);
    static void onRightBottom(const reef::Node* ref, reef::Node* node, int dx, int dy);
    static void onLeftBottom(const reef::Node* ref, reef::Node* node, int dx, int dy);

    static void inCentre(const reef::Node* ref, reef::Node* node, int dx, int dy);
    static void inCentreTop(const reef::Node* ref, reef::Node* node, int gap, int along);
    static void inCentreBottom(const reef::Node* ref, reef::Node* node, int gap, int along);
    static void inCentreLeft(const reef::Node* ref, reef::Node* node, int gap, int along);
    static void inCentreRight(const reef::Node* ref, reef::Node* node, int gap, int along);
    static void inLeftBottom(const reef::Node* ref, reef::Node* node, int gapX, int gapY);
    static void inRightBottom(const reef::Node* ref, reef::Node* node, int gapX, int gapY);

    static void outCentreTop(const reef::Node* ref, reef::Node* node, int gap, int along);
    static void outCentreBottom(const reef::Node* ref, reef::Node* node, int gap, int along);
    static void outCentreLeft(const reef::Node* ref, reef::Node* node, int gap, int along);
    static void outCentreRight(const reef::Node* ref, reef::Node* node, int gap, int along);
};
