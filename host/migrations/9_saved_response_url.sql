ALTER TABLE saved_responses ADD COLUMN response_url TEXT NOT NULL DEFAULT '';
