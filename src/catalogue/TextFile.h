#pragma once

#include <QByteArrayView>
#include <QString>

// Writes bytes to path through a temporary file and a rename, so a failed or
// interrupted write leaves the old file whole. Raises "Cannot create file ...".
void WriteTextFile(const QString &path, QByteArrayView bytes);
