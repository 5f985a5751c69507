// pelorin-catalogue: packs a folder tree <display name>/<file title>.txt into a catalogue archive.

#include "CatalogueTree.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

namespace {

int Fail(const QString &message)
{
    std::fprintf(stderr, "pelorin-catalogue: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: pelorin-catalogue <tree folder> <output.db>\n");
        return 2;
    }
    const QString &treeFolder = args[0];
    const QString &output = args[1];

    CatalogueTree tree;
    if (!tree.load(treeFolder))
        return Fail(tree.errorString());
    const QByteArray archive = tree.pack();
    if (archive.isEmpty())
        return Fail(tree.errorString());

    // Written beside the target and renamed over it: a failed build leaves the old catalogue whole.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size() || !file.commit())
        return Fail(QStringLiteral("Cannot write \"%1\": %2").arg(output, file.errorString()));

    std::printf("%s: %lld texts of %lld platforms, %lld bytes\n", qPrintable(output),
                static_cast<long long>(tree.textCount()), static_cast<long long>(tree.platformCount()),
                static_cast<long long>(archive.size()));
    return 0;
}
