-- The boxes master of the printed forms: for each box counter, the box
-- number printed on the form and the box's type (the common format's "MR",
-- "EP", "TX", "N0", "IM", "N3", "PR", "FE").
CREATE TABLE "PARTIDAS MAESTRO" (
    CONTADOR INTEGER NOT NULL PRIMARY KEY,
    PARTIDA  INTEGER NOT NULL,
    TIPO     TEXT(2) COLLATE NOCASE
);
