// SPDX-FileCopyrightText: 2026 The Pelorin developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program folder as `cmake --install` lays it out and as the tarball carries it: its
// files, the desktop entry (valid, pointing into the folder, also through DESTDIR and from a
// moved folder), shared system prefixes refused, upgrades that keep the user's texts and
// catalogue, and the installed program itself starting, listing its catalogue and answering
// --version and --help without a display. The Debian package: its files and fields, and the
// program unpacked from it where an ordinary user cannot write, saving into that user's data
// folder.

#include "DesktopEntry.h"
#include "SampleWindows.h"
#include "TakenRights.h"
#include "catalogue/ProgramFolder.h"
#include "catalogue/RecentAndFavourites.h"
#include "ui/Pel_Main.h"
#include "ui/TitleListModel.h"
#include "ui/TitleListView.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <unistd.h>

namespace {

const QString BuildDir = QStringLiteral(PELORIN_BUILD_DIR);
const QStringList IconSizes{QStringLiteral("16"), QStringLiteral("24"),  QStringLiteral("32"), QStringLiteral("48"),
                            QStringLiteral("64"), QStringLiteral("128"), QStringLiteral("256")};

struct Run
{
    int exitCode = -1;
    QString output;
};

Run RunProgram(const QString &program, const QStringList &args,
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    Run run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.output = QStringLiteral("did not finish: ") + program;
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

#define VERIFY_RUN(run) QVERIFY2((run).exitCode == 0, qPrintable((run).output))

Run Validate(const QString &entry)
{
    return RunProgram(QStringLiteral("desktop-file-validate"), {entry});
}

} // namespace

class InstallTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void layout_data();
    void layout();
    void desktopEntry();
    void desktopEntryBelowDestdir();
    void registeredFromMovedFolder();
    void package();
    void refusesSharedPrefix_data();
    void refusesSharedPrefix();
    void upgradeKeepsOwnFiles_data();
    void upgradeKeepsOwnFiles();
    void versionWithoutDisplay_data();
    void versionWithoutDisplay();
    void debianPackage_data();
    void debianPackage();
    void debianPackageFields();
    void manualPageNamesEveryOption_data();
    void manualPageNamesEveryOption();
    void debianPackageReadOnly();
    void registerWarnsReadOnlyFolder();
    void setUpNamesTheRootCommand();
    void installedProgramStarts();
    void installedFolderListsTitles();

private:
    QString Installed(const QString &relative) const { return m_prefix + QLatin1Char('/') + relative; }
    // The packages, packed once for the tests that need them; empty when packing failed.
    QString Tarball();
    QString Deb();
    // The Debian package unpacked once below m_root; empty on failure.
    QString Unpacked();

    QTemporaryDir m_root;
    QString m_prefix;
    QString m_tarball;
    QString m_deb;
    QString m_unpacked;
    // Every install writes the build's list of installed files; the developer's own stays.
    std::optional<QByteArray> m_manifest;
};

void InstallTest::initTestCase()
{
    QVERIFY(m_root.isValid());
    QFile manifest(BuildDir + QStringLiteral("/install_manifest.txt"));
    if (manifest.open(QIODevice::ReadOnly))
        m_manifest = manifest.readAll();
    // Blanks and a shell character in the folder's name, as users name folders.
    m_prefix = m_root.filePath(QStringLiteral("Games & more/Pelorin 1"));
    const Run install = RunProgram(QStringLiteral(PELORIN_CMAKE),
                                   {QStringLiteral("--install"), BuildDir, QStringLiteral("--prefix"), m_prefix});
    VERIFY_RUN(install);
}

void InstallTest::cleanupTestCase()
{
    QFile manifest(BuildDir + QStringLiteral("/install_manifest.txt"));
    if (!m_manifest) {
        manifest.remove();
        return;
    }
    QVERIFY(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate));
    manifest.write(*m_manifest);
}

void InstallTest::layout_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("kind");

    QTest::newRow("program") << "pelorin"
                             << "program";
    QTest::newRow("catalogue builder") << "pelorin-catalogue"
                                       << "program";
    QTest::newRow("sample catalogue") << "Sample.db"
                                      << "file";
    // The user's own, never brought by an install.
    QTest::newRow("no catalogue of the user's") << "Cheat.db"
                                                << "absent";
    QTest::newRow("desktop entry") << "pelorin.desktop"
                                   << "file";
    QTest::newRow("register script") << "register-desktop-entry.sh"
                                     << "program";
    QTest::newRow("read-me") << "README.txt"
                             << "file";
    QTest::newRow("licence") << "LICENSE"
                             << "file";
    QTest::newRow("own cheats folder") << "MyCheat"
                                       << "folder";
    QTest::newRow("export folder") << "SavedCheat"
                                   << "folder";
    QTest::newRow("header folder") << "LINE"
                                   << "folder";
    QTest::newRow("icon, scalable") << "icons/hicolor/scalable/apps/pelorin.svg"
                                    << "file";
    for (const QString &size : IconSizes)
        QTest::addRow("icon, %s px", qPrintable(size))
            << QStringLiteral("icons/hicolor/%1x%1/apps/pelorin.png").arg(size) << "file";
}

void InstallTest::layout()
{
    QFETCH(QString, path);
    QFETCH(QString, kind);
    const QFileInfo info(Installed(path));
    if (kind == QLatin1String("absent")) {
        QVERIFY2(!info.exists(), qPrintable(info.filePath()));
        return;
    }
    QVERIFY2(info.exists(), qPrintable(info.filePath()));
    if (kind == QLatin1String("folder")) {
        QVERIFY(info.isDir());
        return;
    }
    QVERIFY(info.isFile());
    QVERIFY(info.size() > 0);
    QCOMPARE(info.isExecutable(), kind == QLatin1String("program"));
    if (path == QLatin1String("README.txt")) {
        QFile readMe(info.filePath());
        QVERIFY(readMe.open(QIODevice::ReadOnly));
        QCOMPARE(readMe.readLine(), QByteArray("Pelorin " PELORIN_VERSION_EXPECTED "\n"));
    }
}

void InstallTest::desktopEntry()
{
    const QString file = Installed(QStringLiteral("pelorin.desktop"));
    VERIFY_RUN(Validate(file));
    DesktopEntry entry;
    QVERIFY(entry.Read(file));
    QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Pelorin"));
    QCOMPARE(entry.ExecProgram(), Installed(QStringLiteral("pelorin")));
    QCOMPARE(entry.value(QStringLiteral("Icon")), Installed(QStringLiteral("icons/hicolor/scalable/apps/pelorin.svg")));
}

// A staged install: the file lies below DESTDIR, the entry names the final place.
void InstallTest::desktopEntryBelowDestdir()
{
    const QString stage = m_root.filePath(QStringLiteral("stage"));
    const QString prefix = QStringLiteral("/opt/Pelorin \"test\" $HOME 100%");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), stage);
    const Run install = RunProgram(QStringLiteral(PELORIN_CMAKE),
                                   {QStringLiteral("--install"), BuildDir, QStringLiteral("--prefix"), prefix}, env);
    VERIFY_RUN(install);

    const QString file = stage + prefix + QStringLiteral("/pelorin.desktop");
    VERIFY_RUN(Validate(file));
    DesktopEntry entry;
    QVERIFY(entry.Read(file));
    QCOMPARE(entry.ExecProgram(), prefix + QStringLiteral("/pelorin"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), prefix + QStringLiteral("/icons/hicolor/scalable/apps/pelorin.svg"));
    QVERIFY(QFileInfo(stage + prefix + QStringLiteral("/pelorin")).isExecutable());
}

// An unpacked folder in a place nobody knew: the script registers it where it lies.
void InstallTest::registeredFromMovedFolder()
{
    const QString moved = m_root.filePath(QStringLiteral("moved `here` & \"there\""));
    VERIFY_RUN(RunProgram(QStringLiteral("cp"), {QStringLiteral("-a"), m_prefix, moved}));
    const QString data = m_root.filePath(QStringLiteral("data"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    const QString script = moved + QStringLiteral("/register-desktop-entry.sh");
    // The entry an earlier version wrote under the program's plain name gives way.
    const QString oldEntry = data + QStringLiteral("/applications/pelorin.desktop");
    QVERIFY(QDir().mkpath(data + QStringLiteral("/applications")));
    QFile old(oldEntry);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("[Desktop Entry]\n") > 0);
    old.close();
    VERIFY_RUN(RunProgram(script, {}, env));
    QVERIFY(!QFileInfo::exists(oldEntry));

    // Named after the id the window gives the desktop.
    const QString userEntry = data + QStringLiteral("/applications/org.pelorin.Pelorin.desktop");
    for (const QString &file : {userEntry, QString(moved + QStringLiteral("/pelorin.desktop"))}) {
        VERIFY_RUN(Validate(file));
        DesktopEntry entry;
        QVERIFY(entry.Read(file));
        QCOMPARE(entry.ExecProgram(), moved + QStringLiteral("/pelorin"));
    }
    DesktopEntry entry;
    QVERIFY(entry.Read(userEntry));
    QCOMPARE(entry.value(QStringLiteral("Icon")), QStringLiteral("pelorin"));
    const QString hicolor = data + QStringLiteral("/icons/hicolor/");
    QVERIFY(QFileInfo::exists(hicolor + QStringLiteral("scalable/apps/pelorin.svg")));
    for (const QString &size : IconSizes)
        QVERIFY(QFileInfo::exists(hicolor + QStringLiteral("%1x%1/apps/pelorin.png").arg(size)));

    VERIFY_RUN(RunProgram(script, {QStringLiteral("--remove")}, env));
    QVERIFY(!QFileInfo::exists(userEntry));
    QVERIFY(!QFileInfo::exists(hicolor + QStringLiteral("scalable/apps/pelorin.svg")));
}

QString InstallTest::Tarball()
{
    if (!m_tarball.isEmpty())
        return m_tarball;
    const QString out = m_root.filePath(QStringLiteral("packages"));
    const Run pack = RunProgram(
        QStringLiteral(PELORIN_CPACK),
        {QStringLiteral("--config"), BuildDir + QStringLiteral("/CPackConfig.cmake"), QStringLiteral("-B"), out});
    if (pack.exitCode != 0) {
        qWarning("%s", qPrintable(pack.output));
        return QString();
    }
    const QStringList tarballs = QDir(out).entryList({QStringLiteral("pelorin-*.tar.gz")}, QDir::Files);
    if (tarballs.size() == 1)
        m_tarball = out + QLatin1Char('/') + tarballs[0];
    return m_tarball;
}

// The tarball holds the folder Pelorin/, named without its version, and a read-me; neither the
// entry of the staging place nor a MyCheat folder is in it.
void InstallTest::package()
{
    const QString tarball = Tarball();
    QVERIFY(!tarball.isEmpty());
    const QString name = QFileInfo(tarball).fileName();
    QVERIFY2(name.startsWith(QStringLiteral("pelorin-" PELORIN_VERSION_EXPECTED "-linux-")) &&
                 name.endsWith(QStringLiteral(".tar.gz")),
             qPrintable(name));
    const Run list = RunProgram(QStringLiteral("tar"), {QStringLiteral("-tzf"), tarball});
    VERIFY_RUN(list);
    const QStringList entries = list.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const char *name :
         {"pelorin", "pelorin-catalogue", "Sample.db", "README.txt", "LICENSE", "register-desktop-entry.sh",
          "SavedCheat/", "LINE/", "icons/hicolor/scalable/apps/pelorin.svg"})
        QVERIFY2(entries.contains(QStringLiteral("Pelorin/") + QLatin1String(name)), name);
    // Both packages give the same tools: every program the Debian package puts on the PATH.
    if (!Unpacked().isEmpty()) {
        const QStringList tools = QDir(Unpacked() + QStringLiteral("/usr/bin")).entryList(QDir::Files | QDir::System);
        QVERIFY(!tools.isEmpty());
        for (const QString &tool : tools)
            QVERIFY2(entries.contains(QStringLiteral("Pelorin/") + tool), qPrintable(tool));
    }
    for (const QString &entry : entries) {
        QVERIFY2(entry.startsWith(QStringLiteral("Pelorin/")), qPrintable(entry));
        QVERIFY2(!entry.contains(QStringLiteral("MyCheat")), qPrintable(entry));
        QVERIFY2(entry.compare(QStringLiteral("Pelorin/Cheat.db"), Qt::CaseInsensitive) != 0, qPrintable(entry));
        QVERIFY2(!entry.endsWith(QStringLiteral("pelorin.desktop")), qPrintable(entry));
    }
}

void InstallTest::refusesSharedPrefix_data()
{
    QTest::addColumn<QString>("prefix"); // empty: none given, the build's default
    QTest::newRow("none given") << QString();
    for (const char *prefix : {"/usr/local", "/usr", "/opt", "/", "/usr/local/", "/usr/../usr/share"})
        QTest::newRow(prefix) << QString::fromLatin1(prefix);
    QTest::newRow("the home folder") << QDir::homePath();
}

// Refused before anything is written, with the way out; staged below DESTDIR so that a missed
// refusal shows in the stage rather than in the system.
void InstallTest::refusesSharedPrefix()
{
    QFETCH(QString, prefix);
    QTemporaryDir stage;
    QVERIFY(stage.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), stage.path());
    QStringList args{QStringLiteral("--install"), BuildDir};
    if (!prefix.isEmpty())
        args << QStringLiteral("--prefix") << prefix;
    const Run install = RunProgram(QStringLiteral(PELORIN_CMAKE), args, env);
    QVERIFY2(install.exitCode != 0, qPrintable(install.output));
    QVERIFY2(install.output.contains(QStringLiteral("Pass --prefix with a folder of its own that you own")),
             qPrintable(install.output));
    QCOMPARE(QDir(stage.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void InstallTest::upgradeKeepsOwnFiles_data()
{
    QTest::addColumn<bool>("fromTarball"); // else `cmake --install` into the folder again
    QTest::newRow("tarball unpacked over the folder") << true;
    QTest::newRow("installed into the folder again") << false;
}

// A new version over a folder in use: the program and the sample are the new ones; the
// user's catalogue, own texts, exports and header files keep every byte.
void InstallTest::upgradeKeepsOwnFiles()
{
    QFETCH(bool, fromTarball);
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    const QString folder = parent.filePath(QStringLiteral("Pelorin"));
    QString tarball;
    QStringList unpack;
    if (fromTarball) {
        tarball = Tarball();
        QVERIFY(!tarball.isEmpty());
        unpack = {QStringLiteral("-xzf"), tarball, QStringLiteral("-C"), parent.path()};
        VERIFY_RUN(RunProgram(QStringLiteral("tar"), unpack));
    } else {
        VERIFY_RUN(RunProgram(QStringLiteral(PELORIN_CMAKE),
                              {QStringLiteral("--install"), BuildDir, QStringLiteral("--prefix"), folder}));
    }

    // What the user made, in the names the user gave (a catalogue spelt in lower case too).
    const QList<std::pair<QString, QByteArray>> own{
        {QStringLiteral("Cheat.db"), QByteArray("PK\x05\x06 the user's own 21.7 MB catalogue")},
        {QStringLiteral("MyCheat/PC/Mine.txt"), QByteArray("==\r\nMine\r\n==\r\nMy own code\r\n")},
        {QStringLiteral("MyCheat/Nintendo 64/Other.txt"), QByteArray("\xe9t\xe9\r\n")},
        {QStringLiteral("SavedCheat/Exported.txt"), QByteArray("exported\r\n")},
        {QStringLiteral("LINE/header.txt"), QByteArray("First line\r\nbody")},
    };
    for (const auto &[relative, bytes] : own) {
        QVERIFY(QDir().mkpath(QFileInfo(folder + QLatin1Char('/') + relative).path()));
        QFile file(folder + QLatin1Char('/') + relative);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    // An older sample, which the upgrade replaces.
    QFile oldSample(folder + QStringLiteral("/Sample.db"));
    QVERIFY(oldSample.open(QIODevice::WriteOnly | QIODevice::Truncate) && oldSample.write("old sample") > 0);
    oldSample.close();

    if (fromTarball)
        VERIFY_RUN(RunProgram(QStringLiteral("tar"), unpack));
    else
        VERIFY_RUN(RunProgram(QStringLiteral(PELORIN_CMAKE),
                              {QStringLiteral("--install"), BuildDir, QStringLiteral("--prefix"), folder}));

    for (const auto &[relative, bytes] : own) {
        QFile file(folder + QLatin1Char('/') + relative);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QVERIFY2(file.readAll() == bytes, qPrintable(relative));
    }
    QFile built(BuildDir + QStringLiteral("/program/Cheat.db"));
    QVERIFY(built.open(QIODevice::ReadOnly));
    QFile sample(folder + QStringLiteral("/Sample.db"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    QVERIFY(sample.readAll() == built.readAll());
    QVERIFY(QFileInfo(folder + QStringLiteral("/pelorin")).isExecutable());
    // The user's catalogue is the one the upgraded program reads.
    QCOMPARE(ProgramFolder(folder).CataloguePath(), folder + QStringLiteral("/Cheat.db"));
}

void InstallTest::versionWithoutDisplay_data()
{
    QTest::addColumn<QString>("program"); // in the installed folder, else in the build
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("shows"); // lines the output holds

    const QString version = QStringLiteral("pelorin " PELORIN_VERSION_EXPECTED);
    QTest::newRow("pelorin --version") << "pelorin"
                                       << "--version" << QStringList{version};
    QTest::newRow("pelorin -v") << "pelorin"
                                << "-v" << QStringList{version};
    // The options, Qt's among them, and the folders this run uses.
    QTest::newRow("pelorin --help")
        << "pelorin"
        << "--help"
        << QStringList{QStringLiteral("Pelorin " PELORIN_VERSION_EXPECTED ": read, search and keep game cheat codes "
                                      "and guides."),
                       QStringLiteral("  -v, --version              show the version and exit"),
                       QStringLiteral("  -platform NAME[:OPTIONS]   the window system plugin: xcb, wayland, "
                                      "offscreen ..."),
                       QStringLiteral("  -style NAME                the widget style: Fusion, Windows ..."),
                       QStringLiteral("  your texts      %1/ (portable: the program folder holds them)"),
                       QStringLiteral("Games shown last and favourites: ") + RecentAndFavourites::DefaultPath()};
    QTest::newRow("pelorin-catalogue --version")
        << "pelorin-catalogue"
        << "--version" << QStringList{QStringLiteral("pelorin-catalogue " PELORIN_VERSION_EXPECTED)};
    QTest::newRow("pelorin-catalogue --help")
        << "pelorin-catalogue"
        << "--help"
        << QStringList{QStringLiteral("  --version           the version"),
                       QStringLiteral("  --add <catalogue>   pack the texts over those of an existing catalogue")};
}

// On a console or over SSH: no display, and nothing that names one.
void InstallTest::versionWithoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QStringList, shows);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    const QString path =
        program.contains(QLatin1Char('/')) ? BuildDir + QLatin1Char('/') + program : Installed(program);
    const Run run = RunProgram(path, {option}, env);
    VERIFY_RUN(run);
    const QStringList lines = run.output.split(QLatin1Char('\n'));
    for (const QString &line : shows) {
        const QString expected = line.contains(QStringLiteral("%1")) ? line.arg(QDir(m_prefix).absolutePath()) : line;
        QVERIFY2(lines.contains(expected), qPrintable(expected + QStringLiteral("\nnot in:\n") + run.output));
    }
}

QString InstallTest::Deb()
{
    if (m_deb.isEmpty() && !Tarball().isEmpty()) {
        const QString out = QFileInfo(m_tarball).path();
        const QStringList debs = QDir(out).entryList({QStringLiteral("pelorin_*.deb")}, QDir::Files);
        if (debs.size() == 1)
            m_deb = out + QLatin1Char('/') + debs[0];
    }
    return m_deb;
}

QString InstallTest::Unpacked()
{
    if (!m_unpacked.isEmpty() || Deb().isEmpty())
        return m_unpacked;
    const QString root = m_root.filePath(QStringLiteral("deb-root"));
    const Run unpack = RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, root});
    if (unpack.exitCode != 0) {
        qWarning("%s", qPrintable(unpack.output));
        return QString();
    }
    m_unpacked = root;
    return m_unpacked;
}

void InstallTest::debianPackage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("kind"); // program, file, link (to the program folder's), absent

    QTest::newRow("program") << "usr/lib/pelorin/pelorin"
                             << "program";
    QTest::newRow("catalogue builder") << "usr/lib/pelorin/pelorin-catalogue"
                                       << "program";
    QTest::newRow("sample catalogue") << "usr/lib/pelorin/Sample.db"
                                      << "file";
    QTest::newRow("no Cheat.db") << "usr/lib/pelorin/Cheat.db"
                                 << "absent";
    QTest::newRow("no MyCheat") << "usr/lib/pelorin/MyCheat"
                                << "absent";
    QTest::newRow("program on the PATH") << "usr/bin/pelorin"
                                         << "link";
    QTest::newRow("builder on the PATH") << "usr/bin/pelorin-catalogue"
                                         << "link";
    QTest::newRow("desktop entry") << "usr/share/applications/org.pelorin.Pelorin.desktop"
                                   << "file";
    QTest::newRow("metainfo") << "usr/share/metainfo/org.pelorin.Pelorin.metainfo.xml"
                              << "file";
    QTest::newRow("manual page") << "usr/share/man/man1/pelorin.1.gz"
                                 << "file";
    QTest::newRow("builder's manual page") << "usr/share/man/man1/pelorin-catalogue.1.gz"
                                           << "file";
    QTest::newRow("copyright") << "usr/share/doc/pelorin/copyright"
                               << "file";
    QTest::newRow("changelog") << "usr/share/doc/pelorin/changelog.gz"
                               << "file";
    QTest::newRow("icon, scalable") << "usr/share/icons/hicolor/scalable/apps/pelorin.svg"
                                    << "file";
    for (const QString &size : IconSizes)
        QTest::addRow("icon, %s px", qPrintable(size))
            << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/pelorin.png").arg(size) << "file";
}

void InstallTest::debianPackage()
{
    QFETCH(QString, path);
    QFETCH(QString, kind);
    const QString root = Unpacked();
    QVERIFY2(!root.isEmpty(), "no Debian package was made and unpacked (dpkg-dev installed?)");
    const QFileInfo info(root + QLatin1Char('/') + path);
    if (kind == QLatin1String("absent")) {
        QVERIFY2(!info.exists() && !info.isSymLink(), qPrintable(path));
        return;
    }
    if (kind == QLatin1String("link")) {
        // Relative, so that it holds wherever the tree lies.
        QVERIFY2(info.isSymLink(), qPrintable(path));
        QCOMPARE(QFile::symLinkTarget(info.filePath()), root + QStringLiteral("/usr/lib/pelorin/") + info.fileName());
        QCOMPARE(QFileInfo(info.symLinkTarget()).isExecutable(), true);
        return;
    }
    QVERIFY2(info.isFile() && !info.isSymLink() && info.size() > 0, qPrintable(path));
    QCOMPARE(info.isExecutable(), kind == QLatin1String("program"));
    QCOMPARE(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther), QFileDevice::Permissions());
    if (path.endsWith(QStringLiteral(".gz")))
        VERIFY_RUN(RunProgram(QStringLiteral("gzip"), {QStringLiteral("-t"), info.filePath()}));
}

void InstallTest::manualPageNamesEveryOption_data()
{
    QTest::addColumn<QString>("program");   // in the build
    QTest::addColumn<QString>("page");      // in the package
    QTest::addColumn<QStringList>("names"); // files and formats the page names besides the options

    QTest::newRow("pelorin") << "program/pelorin"
                             << "usr/share/man/man1/pelorin.1.gz"
                             << QStringList{QStringLiteral("Registry.ini"), QStringLiteral("Games.txt")};
    QTest::newRow("pelorin-catalogue") << "builder/pelorin-catalogue"
                                       << "usr/share/man/man1/pelorin-catalogue.1.gz"
                                       << QStringList{QStringLiteral(".cht"),       QStringLiteral(".pnach"),
                                                      QStringLiteral(".ini"),       QStringLiteral("cheat.db"),
                                                      QStringLiteral("cheats.bml"), QStringLiteral("usrcheat.dat")};
}

// Every option --help lists is in the manual page as well, and the files the program keeps.
void InstallTest::manualPageNamesEveryOption()
{
    QFETCH(QString, program);
    QFETCH(QString, page);
    QFETCH(QStringList, names);
    const QString root = Unpacked();
    QVERIFY2(!root.isEmpty(), "no Debian package was made and unpacked (dpkg-dev installed?)");
    const Run help = RunProgram(BuildDir + QLatin1Char('/') + program, {QStringLiteral("--help")});
    VERIFY_RUN(help);
    const Run roff = RunProgram(QStringLiteral("gzip"), {QStringLiteral("-dc"), root + QLatin1Char('/') + page});
    VERIFY_RUN(roff);
    // Roff writes a minus as "\-" and switches fonts with "\fB" ... "\fP".
    QString text = roff.output;
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));

    QStringList options;
    static const QRegularExpression listed(QStringLiteral("^  (-{1,2}[A-Za-z][\\w-]*)(?:, (-{1,2}[A-Za-z][\\w-]*))?"),
                                           QRegularExpression::MultilineOption);
    for (auto it = listed.globalMatch(help.output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        options << match.captured(1);
        if (match.hasCaptured(2))
            options << match.captured(2);
    }
    QVERIFY2(options.size() > 4, qPrintable(help.output));
    for (const QString &option : std::as_const(options)) {
        const QRegularExpression named(QStringLiteral("(?<![\\w-])") + QRegularExpression::escape(option) +
                                       QStringLiteral("(?![\\w-])"));
        QVERIFY2(text.contains(named), qPrintable(option + QStringLiteral(" is not in ") + page));
    }
    for (const QString &name : std::as_const(names))
        QVERIFY2(text.contains(name), qPrintable(name + QStringLiteral(" is not in ") + page));
}

// The fields apt reads, the version of the build, the menu entry on the PATH's program, and
// the program and its catalogue the build's own.
void InstallTest::debianPackageFields()
{
    const QString deb = Deb();
    QVERIFY2(!deb.isEmpty(), "no Debian package was made (dpkg-dev installed?)");
    const Run arch = RunProgram(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
    VERIFY_RUN(arch);
    QCOMPARE(QFileInfo(deb).fileName(),
             QStringLiteral("pelorin_" PELORIN_VERSION_EXPECTED "_%1.deb").arg(arch.output.trimmed()));
    const auto field = [&](const char *name) {
        return RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QString::fromLatin1(name)})
            .output.trimmed();
    };
    QCOMPARE(field("Package"), QStringLiteral("pelorin"));
    QCOMPARE(field("Version"), QStringLiteral(PELORIN_VERSION_EXPECTED));
    QCOMPARE(field("Architecture"), arch.output.trimmed());
    const QStringList depends = field("Depends").split(QStringLiteral(", "));
    for (const char *package :
         {"libqt6widgets6", "libqt6svg6", "libdeflate0", "qt6-qpa-plugins", "fonts-liberation2", "fonts-comic-neue"}) {
        const QString name = QString::fromLatin1(package);
        QVERIFY2(std::any_of(depends.cbegin(), depends.cend(),
                             [&](const QString &d) { return d == name || d.startsWith(name + QStringLiteral(" (")); }),
                 qPrintable(name + QStringLiteral(" not in ") + depends.join(QStringLiteral(", "))));
    }
    // Japanese and Chinese titles need a font with their characters.
    QVERIFY(field("Recommends").split(QStringLiteral(", ")).contains(QStringLiteral("fonts-noto-cjk")));

    const QString root = Unpacked();
    QVERIFY2(!root.isEmpty(), "no Debian package was made and unpacked (dpkg-dev installed?)");
    const QString entry = root + QStringLiteral("/usr/share/applications/org.pelorin.Pelorin.desktop");
    VERIFY_RUN(Validate(entry));
    DesktopEntry desktop;
    QVERIFY(desktop.Read(entry));
    QCOMPARE(desktop.value(QStringLiteral("Exec")), QStringLiteral("pelorin"));
    QCOMPARE(desktop.value(QStringLiteral("Icon")), QStringLiteral("pelorin"));
    QCOMPARE(desktop.value(QStringLiteral("StartupWMClass")), QStringLiteral("Pelorin"));

    QFile sample(root + QStringLiteral("/usr/lib/pelorin/Sample.db"));
    QFile built(BuildDir + QStringLiteral("/program/Cheat.db"));
    QVERIFY(sample.open(QIODevice::ReadOnly) && built.open(QIODevice::ReadOnly));
    QVERIFY(sample.readAll() == built.readAll());
    const Run version = RunProgram(root + QStringLiteral("/usr/bin/pelorin-catalogue"), {QStringLiteral("--version")});
    VERIFY_RUN(version);
    QCOMPARE(version.output, QStringLiteral("pelorin-catalogue " PELORIN_VERSION_EXPECTED "\n"));
}

namespace {

// Every file and folder below root with its bytes' digest (folders: empty), links as links.
QMap<QString, QByteArray> TreeOf(const QString &root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray value;
        if (info.isSymLink()) {
            value = "-> " + info.symLinkTarget().toUtf8();
        } else if (info.isFile()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                value = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        }
        tree.insert(path.mid(root.size()), value);
    }
    return tree;
}

} // namespace

// The package's program folder, where the user cannot write: the program reads its sample
// there and keeps the user's texts in the user's data folder, which it makes. Root writes
// anywhere, so as root the check runs as the user "nobody".
void InstallTest::debianPackageReadOnly()
{
    const QString root = Unpacked();
    QVERIFY2(!root.isEmpty(), "no Debian package was made and unpacked (dpkg-dev installed?)");
    const QString program = root + QStringLiteral("/usr/lib/pelorin");
    const QMap<QString, QByteArray> before = TreeOf(program);

    QTemporaryDir user;
    QVERIFY(user.isValid());
    const QString home = user.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    // A copy of the program folder marked portable, as read-only to the user as the package's.
    const QString marked = user.filePath(QStringLiteral("marked"));
    VERIFY_RUN(RunProgram(QStringLiteral("cp"), {QStringLiteral("-a"), program, marked}));
    QFile marker(marked + QStringLiteral("/portable"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    // The check itself, copied where the user can run it from.
    const QString check = user.filePath(QStringLiteral("installed_folder_check"));
    QVERIFY(QFile::copy(QStringLiteral(PELORIN_FOLDER_CHECK), check));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PELORIN_INSTALLED"), program);
    env.insert(QStringLiteral("PELORIN_MARKED"), marked);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QString command = check;
    QStringList args;
    // The check's user may not write the installed folders: as root it runs as nobody, who owns none.
    std::optional<Unwritable> lockedProgram;
    std::optional<Unwritable> lockedMarked;
    if (geteuid() == 0) {
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadOther | QFileDevice::ExeOther;
        for (const QString &folder : {m_root.path(), user.path()})
            QVERIFY(QFile::setPermissions(folder, open));
        VERIFY_RUN(RunProgram(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("nobody"), home}));
        // runuser sets HOME to the user's own; env gives it the test's.
        args = {QStringLiteral("-u"),  QStringLiteral("nobody"),       QStringLiteral("--"),
                QStringLiteral("env"), QStringLiteral("HOME=") + home, check};
        command = QStringLiteral("runuser");
    } else {
        lockedProgram.emplace(program, Unwritable::Way::Bits, Unwritable::Depth::Tree);
        lockedMarked.emplace(marked, Unwritable::Way::Bits, Unwritable::Depth::Tree);
        QVERIFY(lockedProgram->ok() && lockedMarked->ok());
    }
    const Run run = RunProgram(command, args, env);
    lockedProgram.reset();
    lockedMarked.reset();
    VERIFY_RUN(run);
    QVERIFY2(!run.output.contains(QStringLiteral("SKIP")), qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("Totals: 6 passed, 0 failed, 0 skipped")), qPrintable(run.output));

    QCOMPARE(TreeOf(program), before);
    const QString data = home + QStringLiteral("/.local/share/pelorin/");
    QVERIFY(QFileInfo(data + QStringLiteral("MyCheat/PC/Read Only Quest.txt")).isFile());
    QVERIFY(QFileInfo(data + QStringLiteral("SavedCheat/Read Only Quest.txt")).isFile());
}

// A folder the user cannot write: registered, with a warning that saving would fail. Root can
// write anywhere, so as root the script runs as an ordinary user.
void InstallTest::registerWarnsReadOnlyFolder()
{
    const QString folder = m_root.filePath(QStringLiteral("read-only/Pelorin"));
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("read-only"))));
    VERIFY_RUN(RunProgram(QStringLiteral("cp"), {QStringLiteral("-a"), m_prefix, folder}));
    const QString data = m_root.filePath(QStringLiteral("read-only-data"));
    QVERIFY(QDir().mkpath(data));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    QString program = folder + QStringLiteral("/register-desktop-entry.sh");
    QStringList args;
    std::optional<Unwritable> locked;
    if (geteuid() == 0) {
        // The ordinary user reaches the folder and writes only its own menu entry.
        for (const QString &open : {m_root.path(), m_root.filePath(QStringLiteral("read-only"))})
            QVERIFY(QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
        VERIFY_RUN(RunProgram(QStringLiteral("chown"), {QStringLiteral("nobody"), data}));
        args = {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), program};
        program = QStringLiteral("runuser");
    } else {
        QVERIFY(locked.emplace(folder, Unwritable::Way::Bits).ok());
    }
    const Run run = RunProgram(program, args, env);
    locked.reset();
    VERIFY_RUN(run);
    QVERIFY2(run.output.contains(QStringLiteral("warning: you cannot write to %1").arg(folder)),
             qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("saving a text would fail")), qPrintable(run.output));
    QVERIFY(QFileInfo::exists(data + QStringLiteral("/applications/org.pelorin.Pelorin.desktop")));

    // The folder of the other tests, which the user can write: no warning.
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("writable-data")));
    const Run writable = RunProgram(Installed(QStringLiteral("register-desktop-entry.sh")), {}, env);
    VERIFY_RUN(writable);
    QVERIFY2(!writable.output.contains(QStringLiteral("warning")), qPrintable(writable.output));
}

// The installed program comes up on its own catalogue and stays up.
void InstallTest::installedProgramStarts()
{
    const QString config = m_root.filePath(QStringLiteral("config"));
    const QString store = config + QStringLiteral("/Quillet/Registry.ini");
    {
        // No donation prompt: the window itself comes up.
        QSettings settings(store, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Quillet/Support/05"), QStringLiteral("0"));
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(Installed(QStringLiteral("pelorin")), {});
    QVERIFY(program.waitForStarted());

    // Its start-up writes where it runs from.
    const auto installPath = [&] { return QSettings(store, QSettings::IniFormat).value(QStringLiteral("Quillet/05")); };
    QTRY_COMPARE_WITH_TIMEOUT(installPath().toString(), Installed(QStringLiteral("pelorin")), 20000);
    // Reading the catalogue and showing the window follow; a crash there ends the process.
    QVERIFY2(!program.waitForFinished(1500), "the installed program ended on its own");
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

void InstallTest::installedFolderListsTitles()
{
    SampleWindows windows;
    QVERIFY(windows.OpenMain(m_prefix));
    TfrmPel *window = windows.main();
    QCOMPARE(window->programFolder().path(), QDir(m_prefix).absolutePath() + QLatin1Char('/'));
    QCOMPARE(window->Judul->titles()->Count(), 0);
    QVERIFY(SampleWindows::ChoosePlatform(window, QStringLiteral("PC")));
    const int listed = window->Judul->titles()->Count();
    QVERIFY(listed > 0);
    QCOMPARE(window->JJ->text(), QStringLiteral("%1 Game(s)").arg(listed));
    QVERIFY(windows.prompts().shown().isEmpty());
}

// A user who is neither root nor has sudo: the set-up stops before building and names the line
// to run as root, with exactly the missing packages, and the command to run again after.
void InstallTest::setUpNamesTheRootCommand()
{
    if (!QStandardPaths::findExecutable(QStringLiteral("sudo")).isEmpty())
        QSKIP("sudo is installed: the set-up would ask it");
    // A copy in a folder the ordinary user can read, wherever the sources lie.
    QTemporaryDir copy;
    QVERIFY(copy.isValid());
    const QString script = copy.filePath(QStringLiteral("packages.sh"));
    QVERIFY(QFile::copy(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../scripts/packages.sh"), script));
    QVERIFY(QFile::setPermissions(copy.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::ExeOther));
    QVERIFY(QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    // Sourced as the set-up sources it: by scripts/setup.sh, run with the argument "test".
    const QString body = QStringLiteral("s=$1; set -- test; . \"$s\"; pel_require_packages bash "
                                        "pelorin-no-such-package coreutils pelorin-no-such-either; echo went on");
    QStringList command{QStringLiteral("bash"), QStringLiteral("-c"), body, QStringLiteral("scripts/setup.sh"), script};
    if (geteuid() == 0)
        command = QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")} + command;
    const Run run = RunProgram(geteuid() == 0 ? QStringLiteral("runuser") : command.takeFirst(), command);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(!run.output.contains(QStringLiteral("went on")), qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("Missing Debian packages: pelorin-no-such-package "
                                                "pelorin-no-such-either\n")),
             qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("\n  apt-get update && apt-get install -y --no-install-recommends "
                                                "pelorin-no-such-package pelorin-no-such-either\n")),
             qPrintable(run.output));
    // And then the whole command it was given, to be typed again.
    QVERIFY2(run.output.contains(QStringLiteral("\nthen run again: scripts/setup.sh test\n")), qPrintable(run.output));
}

QTEST_MAIN(InstallTest)
#include "tst_install.moc"
