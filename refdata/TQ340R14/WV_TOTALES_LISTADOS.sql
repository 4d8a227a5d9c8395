-- The total boxes of printed lists in the common XML format: a box of the
-- common numbering that keeps its own sequence when its list is renumbered,
-- for one model or, with MODELO "*", for every model.
CREATE TABLE WV_TOTALES_LISTADOS (
    MODELO      TEXT(3) COLLATE NOCASE NOT NULL,
    NUM_PARTIDA INTEGER NOT NULL,
    PRIMARY KEY (MODELO, NUM_PARTIDA)
);
