// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/PlatformTable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The texts of a catalogue, gathered, checked and packed into a catalogue archive: the 21
// platform indexes at the top level, then every text as <display name>/<file title>.txt.
// Texts come from a folder tree <display name>/<file title>.txt, from a collection of .cht
// files (one folder per system, one file per game), or from an existing catalogue.
class CatalogueTree
{
public:
    // A file or folder left out of a .cht collection or an existing catalogue, and why.
    struct Skipped
    {
        QString path;
        QString reason;
    };
    // Called after each text read: the texts so far and the platform of the last one.
    using Progress = std::function<void(qsizetype texts, int platform)>;

    // Each load reads and checks the whole source in place of what the tree held; false with
    // errorString() when it cannot be packed.
    bool load(const QString &folder);
    bool loadCht(const QString &folder);
    bool loadCatalogue(const QString &path);
    // Puts every text of added over this tree's: a title in both takes the added text.
    void overlay(const CatalogueTree &added);

    // The archive's bytes; empty with errorString() on failure.
    QByteArray pack();
    const QString &errorString() const { return m_error; }
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    qsizetype textCount() const;
    qsizetype textCount(int platform) const { return m_platforms.at(platform).size(); }
    qsizetype platformCount() const;
    // A platform index as packed: the file titles in sorted order, CR LF after each.
    QByteArray indexText(int platform) const;
    const QList<Skipped> &skipped() const { return m_skipped; }
    // The texts overlay() replaced, as <display name>/<file title>.
    const QStringList &replaced() const { return m_replaced; }

private:
    struct Text
    {
        QByteArray fileTitle;
        QByteArray bytes;
    };
    void clear();
    bool loadPlatform(const QString &folder, int platform);
    bool loadChtSystem(const QString &folder, int platform);
    // Adds the text, or gives the text already there under the same title.
    const Text *add(int platform, Text text);
    bool refuseTwin(const Text &other, const QString &title);
    void skip(const QString &path, const QString &reason) { m_skipped.append({path, reason}); }
    void sortTexts();
    bool fail(const QString &message);

    std::array<QList<Text>, PlatformTable::Count> m_platforms;
    // Case-folded file title → position in m_platforms.
    std::array<QHash<QByteArray, qsizetype>, PlatformTable::Count> m_positions;
    QList<Skipped> m_skipped;
    QStringList m_replaced;
    Progress m_progress;
    QString m_error;
};
