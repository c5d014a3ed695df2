// Makes the player of the key-to-picture benchmark: «Маша», the current player, with the most
// games a player's file keeps, spread over the last sixty days and every exercise, so that
// «Мои успехи» opens on a full history. Run with the HOME the program will have.
#include "uPlayers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trainer"));
    TPlayers players;
    if (const QString error = players.Add(QStringLiteral("Маша")); !error.isEmpty()) {
        std::fprintf(stderr, "progress_fixture: %s\n", qPrintable(error));
        return 1;
    }
    TPlayerFile& file = players.currentFile();
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < TPlayerFile::MaxGames; ++i) {
        TGameRecord game;
        game.exercise = 1 + i % 4;
        game.when = now.addSecs(-qint64(TPlayerFile::MaxGames - i) * 60 * 60 * 24 * 60 /
                                TPlayerFile::MaxGames);
        game.wrong = i % 3;
        switch (game.exercise) {
        case 1:
        case 2:
            game.level = 3 + i % 3;
            game.right = 5;
            game.result = 40 + i % 50;
            break;
        case 3:
            game.level = 2 + i % 3;
            for (int n = 1; n <= 30; ++n)
                (n % 7 == i % 7 ? game.missed : game.found) << n;
            game.right = int(game.found.size());
            game.result = game.right;
            break;
        default:
            game.level = 1 + i % 5;
            game.right = 10 + i % 20;
            game.result = game.right;
            break;
        }
        file.addGame(game);
    }
    if (!file.save()) {
        std::fprintf(stderr, "progress_fixture: %s could not be written\n",
                     qPrintable(file.path()));
        return 1;
    }
    return 0;
}
