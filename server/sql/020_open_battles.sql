-- Battles not yet ended, per player: a new battle closes the one left open and a relive or damage
-- report finds the latest open one without walking the player's whole battle history.
CREATE INDEX battles_open ON battles(owner, created) WHERE state <> 2;
