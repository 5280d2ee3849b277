// Captions that fit their controls: a button's caption wraps where the button
// is two lines tall or more, and is cut with "..." (the whole caption as its
// tip) where it still does not fit; a static one line tall is cut the same way
// instead of wrapping out of sight.
#pragma once

class QAbstractButton;
class QLabel;
class QRect;
class QString;
class QWidget;

// The room the button's style gives a caption (beside the tick box of a check box or radio).
QRect ButtonCaptionRoom(QAbstractButton* button, const QString& caption);

// Shows the button's caption (its "tvloText", or its text) fitted to its size now
// and again whenever it is resized or its font changes.
void KeepButtonCaptionFitted(QAbstractButton* button);
void FitButtonCaption(QAbstractButton* button);
// A static that may wrap (SS_LEFT, SS_CENTER, SS_RIGHT); it wraps only while it is
// two lines tall or more, and is cut with "..." while it is one.
QLabel* NewFittedLabel(QWidget* parent, bool mayWrap);
