// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TakenRights.h"
#include "WindowFixture.h"

#include <QByteArray>
#include <QMap>
#include <QString>

class QAbstractButton;

// The six flags that make up the editing state.
struct EditFlags
{
    bool add = false;
    bool edit = false;
    bool save = false;
    bool cancel = false;
    bool del = false;
    bool readOnly = true;

    bool operator==(const EditFlags &) const = default;
    QString toString() const;
};
Q_DECLARE_METATYPE(EditFlags)
char *toString(const EditFlags &flags);

// Every file below a folder with its bytes, by path relative to it.
using FileTree = QMap<QString, QByteArray>;
FileTree ReadTree(const QString &folder);

// The window fixture with the editing steps: buttons clicked, texts pasted, the state read.
class EditorFixture : public WindowFixture
{
public:
    void Click(QAbstractButton *button);
    // Replaces the whole text of the cheat view as a paste would; the view must be editable.
    bool PasteText(const QString &text);
    EditFlags Flags() const;
};
