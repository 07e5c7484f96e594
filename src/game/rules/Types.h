#pragma once

namespace zimo {

enum GameMode : int { COMPUTER_MODE, LOCAL_MULTIPLAYER_MODE, MULTIPLAYER_MODE, PRIVATE_ROOM_MODE };

enum MatchType : int { TWO_PLAYER_MATCH = 1, THREE_PLAYER_MATCH, FOUR_PLAYER_MATCH };

enum SeatStatus : int { SEAT_ACTIVE = 1, SEAT_LEFT = 3, SEAT_FINISHED = 4 };

enum PlayerType : int { COMPUTER_PLAYER, HUMAN_PLAYER };

enum PlayerColor : int { RED, GREEN, YELLOW, BLUE };

/// Of a seat panel: its corner of the screen, the user's own being the first.
/// Of a token: its seat's corner of the unturned board, which is also the index of its track.
enum PlayerPosition : int { BOTTOM_LEFT, TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT };

/// A yard cell, a final cell, a cell where nobody is captured, and any other.
enum BoardFieldType : int { BASE, HOME, SAFE, NORMAL };

/// How good a move is; lower is better.
enum Priority : int {
    PRIORITY_SPAWN,
    PRIORITY_KILL,
    PRIORITY_REACH_HOME,
    PRIORITY_SAFE_STRONG,
    PRIORITY_ESCAPE,
    PRIORITY_CHASE,
    PRIORITY_SAFE,
    PRIORITY_CHASE_DANGEROUS,
    PRIORITY_NORMAL,
    PRIORITY_DANGEROUS,
    PRIORITY_INVALID,
};

} // namespace zimo
