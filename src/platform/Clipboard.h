#pragma once

#include <QString>

// Puts plain text on the system clipboard. Raises "Cannot open clipboard" when there
// is no clipboard to take it.
void PutTextOnClipboard(const QString &text);
