// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A handler connected through the guard: it gets the signal's arguments as they were sent,
// and an error it raises ends it with one error box instead of unwinding through Qt.

#include "ScriptedPrompts.h"
#include "base/PelError.h"
#include "widgets/ErrorGuard.h"

#include <QTest>
#include <QWidget>

class Sender : public QObject
{
    Q_OBJECT
signals:
    void done(bool cancelled);
    void found(const QByteArrayList &titles, int platform);
};

// A window with handlers as the main window has them.
class Handlers : public QWidget
{
public:
    void Plain() { ++calls; }
    void Done(bool cancelled)
    {
        seenCancelled = cancelled;
        ++calls;
    }
    void Found(const QByteArrayList &titles, int platform)
    {
        seenTitles = titles;
        seenPlatform = platform;
        ++calls;
    }
    void Fails()
    {
        ++calls;
        throw PelError(QStringLiteral("File \"PC\\Lost.txt\" not found"));
    }

    int calls = 0;
    bool seenCancelled = false;
    QByteArrayList seenTitles;
    int seenPlatform = -1;
};

class ErrorGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void slotsGetTheSignalsArguments();
    void errorEndsTheHandlerWithOneBox();
};

void ErrorGuardTest::slotsGetTheSignalsArguments()
{
    ScriptedPrompts prompts;
    Sender sender;
    Handlers window;
    connect(&sender, &Sender::done, &window, GuardedSlot(&window, &Handlers::Done));
    connect(&sender, &Sender::found, &window, GuardedSlot(&window, &Handlers::Found));
    // A handler may take fewer of the arguments than the signal sends, as any slot may.
    connect(&sender, &Sender::found, &window, GuardedSlot(&window, &Handlers::Plain));
    bool lambdaSaw = false;
    connect(&sender, &Sender::done, &window, GuardedSlot(&window, [&](bool cancelled) { lambdaSaw = cancelled; }));

    emit sender.done(true);
    QCOMPARE(window.seenCancelled, true);
    QCOMPARE(lambdaSaw, true);
    emit sender.found({"Alpha", "Star Quest"}, 15);
    QCOMPARE(window.seenTitles, (QByteArrayList{"Alpha", "Star Quest"}));
    QCOMPARE(window.seenPlatform, 15);
    QCOMPARE(window.calls, 3);
    QCOMPARE(prompts.shown().size(), 0);
}

void ErrorGuardTest::errorEndsTheHandlerWithOneBox()
{
    ScriptedPrompts prompts;
    Sender sender;
    Handlers window;
    connect(&sender, &Sender::done, &window, GuardedSlot(&window, &Handlers::Fails));
    // Connected after the failing handler: still runs, the error having ended only its own.
    connect(&sender, &Sender::done, &window, GuardedSlot(&window, &Handlers::Done));
    connect(&sender, &Sender::found, &window,
            GuardedSlot(&window, [](const QByteArrayList &, int) { throw std::runtime_error("out of memory"); }));

    emit sender.done(true);
    QCOMPARE(window.calls, 2);
    QCOMPARE(window.seenCancelled, true);
    QCOMPARE(prompts.Errors(), QStringList{QStringLiteral("File \"PC\\Lost.txt\" not found.")});
    QCOMPARE(prompts.shown().constFirst().caption, QStringLiteral("Pelorin"));

    prompts.Clear();
    emit sender.found({}, 0);
    QCOMPARE(prompts.Errors(), QStringList{QStringLiteral("out of memory.")});
}

QTEST_MAIN(ErrorGuardTest)
#include "tst_errorguard.moc"
