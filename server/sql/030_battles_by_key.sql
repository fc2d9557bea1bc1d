-- Stage battles keyed by their key alone (no separate row number), holding only battles that have
-- not ended: an end removes its row and a new battle removes the player's rows, so a player has at
-- most one. The owner index finds it. Battles already ended are not carried over; an ended key
-- finds nothing and is refused as stale, as before.
CREATE TABLE battles_by_key (
    battle_key     TEXT PRIMARY KEY,
    owner          TEXT    NOT NULL,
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
INSERT INTO battles_by_key (battle_key, owner, map_id, mercenary_uid, mercenary_pet, experience, coins, eggs, state,
                            verify_failed, created)
    SELECT battle_key, owner, map_id, mercenary_uid, mercenary_pet, experience, coins, eggs, state, verify_failed, created
    FROM battles WHERE state <> 2;
DROP TABLE battles;
ALTER TABLE battles_by_key RENAME TO battles;
CREATE INDEX battles_owner ON battles(owner, created);
