#pragma once

#include "catalogue/PlatformTable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

// A folder tree <display name>/<file title>.txt, checked and packed into a catalogue
// archive: the 21 platform indexes at the top level, then every text as
// <display name>/<file title>.txt.
class CatalogueTree
{
public:
    // Reads and checks the whole tree; false with errorString() when it cannot be packed.
    bool load(const QString &folder);
    // The archive's bytes; empty with errorString() on failure.
    QByteArray pack();
    const QString &errorString() const { return m_error; }

    qsizetype textCount() const;
    qsizetype platformCount() const;
    // A platform index as packed: the file titles in sorted order, CR LF after each.
    QByteArray indexText(int platform) const;

private:
    struct Text
    {
        QByteArray fileTitle;
        QByteArray bytes;
    };
    bool loadPlatform(const QString &folder, int platform);
    bool fail(const QString &message);

    std::array<QList<Text>, PlatformTable::Count> m_platforms;
    QString m_error;
};
