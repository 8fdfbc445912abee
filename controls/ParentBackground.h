#pragma once
// A control that fills its own rectangle with its parent's background colour
// before painting itself, and so is opaque: a change to it repaints it alone,
// not every styled panel behind it. Only for controls on a plain-coloured
// parent, which is what it looks like behind their rounded corners and
// transparent parts.

class QWidget;

void PaintOnParentBackground(QWidget *control);

// Qt counts a hidden widget's opaque children as none and keeps that count
// once the widget is shown: call this when a page with such controls shows,
// so that its ancestors count them again.
void RecountOpaqueChildren(QWidget *shown);
