#pragma once

#include "rules/uPlayers.h"

#include <QDateTime>

// A finished game as a player's file keeps it, for the tests of players and their progress.
inline TGameRecord MakeGame(int exercise, int level, const QDateTime& when, int right, int wrong,
                            int result)
{
    TGameRecord game;
    game.exercise = exercise;
    game.level = level;
    game.when = when;
    game.right = right;
    game.wrong = wrong;
    game.result = result;
    return game;
}
