-- The last response of a request, as JSON text.
ALTER TABLE requests ADD COLUMN response TEXT;
