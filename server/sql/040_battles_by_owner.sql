-- A player has at most one battle row (a new battle replaces it, an end removes it): the rows are
-- keyed by their owner, and a battle key is checked against its owner's row. Of rows of one owner
-- in an older file the latest is kept.
CREATE TABLE battles_by_owner (
    owner          TEXT PRIMARY KEY,
    battle_key     TEXT    NOT NULL,
    map_id         INTEGER NOT NULL,
    mercenary_uid  TEXT    NOT NULL DEFAULT '',
    mercenary_pet  TEXT    NOT NULL DEFAULT '',
    experience     INTEGER NOT NULL,
    coins          INTEGER NOT NULL,
    eggs           TEXT    NOT NULL DEFAULT '',   -- pet kinds of the dropped eggs, comma separated
    state          INTEGER NOT NULL DEFAULT 0,    -- 0 running, 1 lost (a relive resumes it)
    verify_failed  INTEGER NOT NULL DEFAULT 0,    -- the damage report did not fit the battle
    created        INTEGER NOT NULL
) WITHOUT ROWID;
INSERT OR REPLACE INTO battles_by_owner (owner, battle_key, map_id, mercenary_uid, mercenary_pet, experience, coins,
                                         eggs, state, verify_failed, created)
    SELECT owner, battle_key, map_id, mercenary_uid, mercenary_pet, experience, coins, eggs, state, verify_failed, created
    FROM battles ORDER BY created, battle_key;
DROP TABLE battles;
ALTER TABLE battles_by_owner RENAME TO battles;
